// Every failure of the export, with a message that says what went wrong
// and in what state it left the site's folder.
#pragma once

#include <stdexcept>
#include <string>

struct ExportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A stop signal (SIGINT, SIGTERM, SIGHUP) ended the export before the site
// was complete.
struct ExportStopped : ExportError {
    ExportStopped(const std::string& message, int stopSignal) : ExportError(message), signal(stopSignal) {}
    int signal;
};

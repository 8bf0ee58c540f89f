// Every failure of the export, with a message that says what went wrong.
#pragma once

#include <stdexcept>

struct ExportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

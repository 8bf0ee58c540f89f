// The magazine in a desktop window. Its exit codes: exit_codes.h. SIGTERM
// and SIGHUP end it like closing the window.
#include "app/magazine.h"
#include "backends/desktop/command_line.h"
#include "backends/desktop/desktop_run.h"

int main(int argc, char** argv) {
    DesktopOptions options;
    if (const int exitCode = HandleCommandLine(argc, argv, options); exitCode >= 0) return exitCode;
    return RunOnDesktop(MagazineMain, options);
}

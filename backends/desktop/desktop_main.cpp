// The magazine in a desktop window.
//
// Exit codes: 0 after the reader left the main menu or closed the window,
// 255 after Ctrl-Break (or Ctrl-C in the terminal), 203 when the heap ran
// out, 3 when no window could be opened, 4 when the display was lost while
// it ran, and 2 for a mistake on the command line (before any window
// opens). SIGTERM and SIGHUP end it like closing the window.
#include "app/magazine.h"
#include "backends/desktop/command_line.h"
#include "backends/desktop/desktop_run.h"

int main(int argc, char** argv) {
    DesktopOptions options;
    if (const int exitCode = HandleCommandLine(argc, argv, options); exitCode >= 0) return exitCode;
    return RunOnDesktop(MagazineMain, options);
}

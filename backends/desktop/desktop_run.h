// Running the program in a desktop window.
#pragma once

#include "backends/desktop/command_line.h"
#include "backends/desktop/exit_codes.h"

// Opens the window, runs `body` as one program in it and returns the
// program's exit code. Without a window it says why on standard error and
// returns kNoWindowExitCode at once.
int RunOnDesktop(void (*body)(), const DesktopOptions& options = {});

// Running the program in a desktop window.
#pragma once

#include "backends/desktop/command_line.h"

// The exit code when no window can be opened (no display, say).
inline constexpr int kNoWindowExitCode = 3;
// The exit code when the display is lost while the program runs: the X
// server goes away, or the window is destroyed from outside. One line on
// standard error says so.
inline constexpr int kLostDisplayExitCode = 4;

// Opens the window, runs `body` as one program in it and returns the
// program's exit code. Without a window it says why on standard error and
// returns kNoWindowExitCode at once.
int RunOnDesktop(void (*body)(), const DesktopOptions& options = {});

// Every exit code of the desktop edition, with its meaning: the one table
// that --help prints and the manual page is checked against.
#pragma once

#include <string_view>

#include "dos/console.h"
#include "dos/runtime.h"
#include "issue/exit_code.h"

// A mistake on the command line: one line naming it and a pointer to
// --help on standard error.
inline constexpr int kUsageExitCode = 2;
// No window can be opened (no display, say).
inline constexpr int kNoWindowExitCode = 3;
// The display is lost while the program runs: the X server goes away, or
// the window is destroyed from outside. One line on standard error says so.
inline constexpr int kLostDisplayExitCode = 4;

struct ExitCodeMeaning {
    int code;
    std::string_view meaning;
};

inline constexpr ExitCodeMeaning kExitCodes[] = {
    {0, "the reader left the main menu or closed the window"},
    {kUsageExitCode, "a mistake on the command line"},
    {kNoWindowExitCode, "no window could be opened"},
    {kLostDisplayExitCode, "the display was lost while it ran"},
    {kIssueFolderExitCode, "an issue folder was faulty or could not be written"},
    {kHeapOverflowExitCode, "out of memory for a font"},
    {kBreakExitCode, "ended by Ctrl+Break (or Ctrl+C in the terminal)"},
};

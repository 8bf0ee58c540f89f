// Running the program in the page.
#pragma once

#include "dos/runtime.h"
#include "pc/fast_path.h"

// Runs `body` as one program on a fresh browser machine, on the path, and
// says how it ended: with an exit code, or left for another path (not
// ended). While it runs, the page's input reaches that machine; before and
// after, it changes nothing.
RunResult RunInPage(void (*body)(), FastPath path);

// The magazine for the reader, for ever: it runs, the page says how it
// ended, and it runs again when the reader asks. A run left for a link to
// another screen starts again at once (restart_loop.h), on the way to that
// screen the page gave last.
[[noreturn]] void ServeReader();

// Running the program in the page.
#pragma once

#include "dos/runtime.h"

// Runs `body` as one program on a fresh browser machine, on the fast path
// the page gave last (if any), and says how it ended: with an exit code, or
// left for another path (not ended). While it runs, the page's input
// reaches that machine; before and after, it changes nothing.
RunResult RunInPage(void (*body)());

// The magazine for the reader, for ever: it runs, the page says how it
// ended, and it runs again when the reader asks. A run left for a link to
// another screen starts again at once, on the way to that screen.
[[noreturn]] void ServeReader();

// A host's runs of the program, one after another: run; when the host
// halted the run to start again (a save under --watch, a link the page
// followed), start the next at once on the way the host gives. The window
// keeps one machine for all its runs, the page makes one a run; both go
// through this loop.
#pragma once

#include <functional>

#include "dos/runtime.h"
#include "pc/fast_path.h"

// Runs the program once, starting on the path.
using RunAlong = std::function<RunResult(FastPath path)>;
// The path the next run starts on, asked once a run was halted.
using NextPath = std::function<FastPath()>;

// The first run starts on `first` (--start, the page's address, or none:
// the title). Returns how the last run ended: with an exit code, or
// halted when there is no `next` to start again on.
RunResult RunUntilEnded(FastPath first, const RunAlong& run, const NextPath& next);

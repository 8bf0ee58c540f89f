// Running the program in a desktop window. Its SDL and X11 parts are in
// desktop_run.cpp, so the header is not in backends/host only because what
// it runs on is the window.
#pragma once

#include "backends/host/command_line.h"
#include "backends/host/exit_codes.h"
#include "backends/host/live_preview.h"

// Opens the window, runs `body` as one program in it and returns the
// program's exit code. Without a window it says why on standard error and
// returns kNoWindowExitCode at once. The first run starts on `start` (none:
// at the title). With a live preview, each good save starts `body` again on
// the way to where the reader was, and a faulty one is shown over the
// picture and said on standard error. `tunes` play from the start, as
// options.sound says.
int RunOnDesktop(void (*body)(), const DesktopOptions& options = {}, LivePreview* preview = nullptr,
                 std::vector<Tune> tunes = {}, FastPath start = {});

#include "backends/desktop/desktop_run.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "backends/desktop/desktop_platform.h"
#include "backends/host/restart_loop.h"
#include "dos/runtime.h"

namespace {

// Xlib calls these from inside the window-system call that met the failure.
// Nothing of the window system may be touched again and the program cannot
// go on without its display, so they end the process at once with one
// line; Xlib's own handlers print several and exit 1, the code of a
// missing mouse.
[[noreturn]] void EndForLostDisplay(const std::string& why) {
    CloseAudioInUse();
    std::fflush(stdout);
    std::fprintf(stderr, "newsmag: lost the display: %s\n", why.c_str());
    _exit(kLostDisplayExitCode);
}

int OnConnectionBroken(Display*) { EndForLostDisplay("the connection to the X server broke"); }

int OnRequestRefused(Display* display, XErrorEvent* error) {
    // SDL wakes its own event wait by sending an event to the window; such
    // a wake-up can reach the server just after the window is gone at the
    // end of a run. Nothing is lost with it, so it ends nothing.
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    char text[160];
    XGetErrorText(display, error->error_code, text, sizeof text);
    EndForLostDisplay(std::string("the X server refused a request (") + text + ")");
}

}  // namespace

int RunOnDesktop(void (*body)(), const DesktopOptions& options, LivePreview* preview, std::vector<Tune> tunes,
                 FastPath start) {
    // Before SDL starts: its own X error handler, which puts the screen's
    // mode back, passes errors on to the handler it found.
    XSetErrorHandler(OnRequestRefused);
    XSetIOErrorHandler(OnConnectionBroken);
    DesktopPlatform platform;
    if (const std::string problem = platform.Open(options); !problem.empty()) {
        std::fprintf(stderr, "newsmag: cannot open a window: %s\n", problem.c_str());
        return kNoWindowExitCode;
    }
    platform.PlayMusic(std::move(tunes), options.sound);
    const RunAlong run = [&platform, body](FastPath path) {
        platform.StartPath(std::move(path));
        return RunProgram(platform, body);
    };
    if (preview == nullptr) return RunUntilEnded(std::move(start), run, nullptr).exitCode;
    platform.WhenEventsTaken([&platform, preview] {
        preview->AtEventCheck([&platform](const std::vector<std::string>& lines) { platform.ShowMessages(lines); });
    });
    return RunUntilEnded(std::move(start), run, [&platform, preview] {
                FastPath path = preview->NextRun();
                platform.ReplaceTunes(preview->TakeTunes());
                return path;
            }).exitCode;
}

#include "backends/desktop/desktop_run.h"

#include <cstdio>
#include <string>

#include "backends/desktop/desktop_platform.h"
#include "dos/runtime.h"

int RunOnDesktop(void (*body)(), const DesktopOptions& options) {
    DesktopPlatform platform;
    if (const std::string problem = platform.Open(options); !problem.empty()) {
        std::fprintf(stderr, "newsmag: cannot open a window: %s\n", problem.c_str());
        return kNoWindowExitCode;
    }
    return RunProgram(platform, body).exitCode;
}

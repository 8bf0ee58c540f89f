// Which of SDL's video drivers may carry the window. The rules are about
// SDL's drivers, so they are not in backends/host; they take the drivers'
// names as plain strings, without SDL's header, so tests can feed any list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Without a display SDL falls back to drivers that show nothing, and the
// program would run unseen. Such a driver is accepted only when it was
// named in `requested` (SDL_VIDEODRIVER, a comma-separated list), as tests
// do.
bool IsUnrequestedInvisibleDriver(std::string_view driver, std::string_view requested);

// The drivers for SDL to try, as a list for SDL_VIDEODRIVER, when the user
// named none: all it has (`available`, in its order) less Wayland when no
// Wayland display can be reached, which libwayland finds through an
// absolute WAYLAND_DISPLAY or in XDG_RUNTIME_DIR. Without either it fails
// after a warning of its own, which would come before the program's one
// line saying there is no display. Empty when SDL may try them all.
std::string DriversToTry(const std::vector<std::string_view>& available, const char* waylandDisplay,
                         const char* runtimeDir);

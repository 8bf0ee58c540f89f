// Which of SDL's video drivers may carry the window.
#pragma once

#include <string_view>

// Without a display SDL falls back to drivers that show nothing, and the
// program would run unseen. Such a driver is accepted only when it was
// named in `requested` (SDL_VIDEODRIVER, a comma-separated list), as tests
// do.
bool IsUnrequestedInvisibleDriver(std::string_view driver, std::string_view requested);

/*
 * Decides which of SDL's video drivers may be used. One function refuses a driver that shows
 * nothing unless the comma-separated request names it exactly. The other builds the list of
 * available drivers without Wayland when no Wayland display can be found.
 */
#include "backends/desktop/video_driver.h"

#include <algorithm>

bool IsUnrequestedInvisibleDriver(std::string_view driver, std::string_view requested) {
    if (driver != "offscreen" && driver != "dummy") return false;
    while (!requested.empty()) {
        // When there is no further comma, find returns npos, which is clamped to the end. For
        // "x11,dummy" the first pass takes "x11" (comma at 3) and the second takes "dummy" (npos
        // becomes 5).
        const std::size_t comma = std::min(requested.find(','), requested.size());
        if (requested.substr(0, comma) == driver) return false;
        // Both min calls keep remove_prefix within the view, so the last name empties it and the
        // loop ends.
        requested.remove_prefix(std::min(comma + 1, requested.size()));
    }
    return true;
}

std::string DriversToTry(const std::vector<std::string_view>& available, const char* waylandDisplay,
                         const char* runtimeDir) {
    const auto absolute = [](const char* path) { return path != nullptr && path[0] == '/'; };
    if (absolute(waylandDisplay) || absolute(runtimeDir)) return {};
    std::string list;
    bool left = false;
    for (std::string_view driver : available) {
        if (driver == "wayland") {
            left = true;
            continue;
        }
        if (!list.empty()) list += ',';
        list += driver;
    }
    // Empty when "wayland" was not among the drivers: then there is nothing to take out, and SDL
    // keeps its own choice.
    return left ? list : std::string();
}

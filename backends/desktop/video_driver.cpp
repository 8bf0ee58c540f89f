#include "backends/desktop/video_driver.h"

#include <algorithm>

bool IsUnrequestedInvisibleDriver(std::string_view driver, std::string_view requested) {
    if (driver != "offscreen" && driver != "dummy") return false;
    while (!requested.empty()) {
        const std::size_t comma = std::min(requested.find(','), requested.size());
        if (requested.substr(0, comma) == driver) return false;
        requested.remove_prefix(std::min(comma + 1, requested.size()));
    }
    return true;
}

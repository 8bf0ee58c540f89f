/*
 * Resolves an address to a stop on the map, or returns kEnd with one line that lists the paths
 * PathsLike returns, joined by commas.
 */
#include "backends/host/start_place.h"

#include "app/stop_address.h"
#include "lib/cli/quoted_text.h"

StartPlace FindStartPlace(const MagazineMap& map, std::string_view address) {
    const std::string_view path = PathOfAddress(address);
    if (const int stop = StopAt(map, path); stop != kEnd) return {stop, ""};
    std::string nearest;
    for (const std::string& like : PathsLike(map, path, kPlacesSuggested)) {
        nearest += (nearest.empty() ? "" : ", ") + like;
    }
    return {kEnd, "the issue has no place " + QuotedText(address) + "; the nearest are " + nearest};
}

#include "tools/export/tour.h"

#include "app/magazine.h"
#include "backends/headless/route_script.h"
#include "tools/export/export_error.h"

std::string TourScript(const MagazineMap& map) {
    std::string script = "snap title\n" + RouteScript(RouteTo(map, 0)) + "snap " + map.stops[0].name + "\n";
    // From where the reader is, the link to the next stop, or else the way
    // up (a menu's EXIT, a last screen's EXIT), until the next stop is in
    // reach. Past the last stop the way up ends the program.
    int at = 0;
    for (int next = 1; next <= static_cast<int>(map.stops.size()); ++next) {
        const bool end = next == static_cast<int>(map.stops.size());
        for (;;) {
            const std::vector<StopLink>& links = map.stops[static_cast<std::size_t>(at)].links;
            const StopLink* step = &links.back();
            for (const StopLink& link : links) {
                if (!end && link.to == next) step = &link;
            }
            script += ClickLine(PointIn(step->rect));
            at = step->to;
            if (at == kEnd || (!end && at == next)) break;
        }
        if (!end) script += "snap " + map.stops[static_cast<std::size_t>(next)].name + "\n";
    }
    return script;
}

void RunTour(const MagazineMap& map, const TakePicture& take) {
    const ParsedScript parsed = ParseScript(TourScript(map), "tour");
    if (!parsed.error.empty()) throw ExportError("the tour's script is wrong: " + parsed.error);
    // Each snapshot is handed over as an indexed picture the moment it is
    // taken; a failure waits until the program has stopped.
    std::size_t taken = 0;
    std::string failure;
    ReplayOptions options;
    options.onSnapshot = [&](const Snapshot& snap) {
        const std::size_t index = taken++;
        if (!failure.empty() || index > map.stops.size()) return;
        try {
            take(static_cast<int>(index) - 1,
                 {IndexedFromRgb(snap.name, 320, 200, snap.frameBuffer.data(), snap.rgb), snap.dac});
        } catch (const PngError& error) {
            failure = error.what();
        }
    };
    const ReplayResult result = Replay(parsed.commands, options, MagazineMain);
    if (!failure.empty()) throw ExportError("the tour's picture of " + failure);
    if (!result.ended || result.exitCode != 0) {
        throw ExportError("the tour did not leave the magazine normally (" +
                          (result.ended ? "exit code " + std::to_string(result.exitCode) : std::string("still running")) +
                          ")");
    }
    if (taken != map.stops.size() + 1) {
        throw ExportError("the tour took " + std::to_string(taken) + " pictures, not " +
                          std::to_string(map.stops.size() + 1));
    }
}

TourPictures RunTour(const MagazineMap& map) {
    TourPictures pictures;
    RunTour(map, [&pictures](int stop, ScreenPicture picture) {
        (stop == kEnd ? pictures.title : pictures.stops.emplace_back()) = std::move(picture);
    });
    return pictures;
}

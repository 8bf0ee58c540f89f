#include "tools/export/tour.h"

#include "app/magazine.h"
#include "tools/export/export_error.h"

namespace {

std::string Click(const HitRect& rect) {
    return "click " + std::to_string(CentreX(rect)) + " " + std::to_string(CentreY(rect)) + "\n";
}

const std::string kLeaveTitle = "key Enter\n";

}  // namespace

std::string PathScript(const Stop& stop) {
    std::string script = kLeaveTitle;
    for (const HitRect& rect : stop.clicks) script += Click(rect);
    return script;
}

std::string TourScript(const MagazineMap& map) {
    std::string script = "snap title\n" + kLeaveTitle + "snap " + map.stops[0].name + "\n";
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
            script += Click(step->rect);
            at = step->to;
            if (at == kEnd || (!end && at == next)) break;
        }
        if (!end) script += "snap " + map.stops[static_cast<std::size_t>(next)].name + "\n";
    }
    return script;
}

TourPictures RunTour(const MagazineMap& map) {
    const ParsedScript parsed = ParseScript(TourScript(map), "tour");
    if (!parsed.error.empty()) throw ExportError("the tour's script is wrong: " + parsed.error);
    // Each snapshot is kept as an indexed picture the moment it is taken;
    // a failure waits until the program has stopped.
    std::vector<ScreenPicture> taken;
    std::string failure;
    ReplayOptions options;
    options.onSnapshot = [&](const Snapshot& snap) {
        try {
            taken.push_back({IndexedFromRgb(snap.name, 320, 200, snap.frameBuffer.data(), snap.rgb), snap.dac});
        } catch (const PngError& error) {
            if (failure.empty()) failure = error.what();
        }
    };
    const ReplayResult result = Replay(parsed.commands, options, MagazineMain);
    if (!failure.empty()) throw ExportError("the tour's picture of " + failure);
    if (!result.ended || result.exitCode != 0) {
        throw ExportError("the tour did not leave the magazine normally (" +
                          (result.ended ? "exit code " + std::to_string(result.exitCode) : std::string("still running")) +
                          ")");
    }
    if (taken.size() != map.stops.size() + 1) {
        throw ExportError("the tour took " + std::to_string(taken.size()) + " pictures, not " +
                          std::to_string(map.stops.size() + 1));
    }
    TourPictures pictures;
    pictures.title = std::move(taken.front());
    pictures.stops.assign(std::make_move_iterator(taken.begin() + 1), std::make_move_iterator(taken.end()));
    return pictures;
}

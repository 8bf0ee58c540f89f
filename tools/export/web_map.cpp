#include "tools/export/web_map.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/layout.h"
#include "tools/export/html_pages.h"
#include "tools/export/screen_text.h"

namespace {

// The cells of a button's word, in screen pixels.
struct Cells {
    int x, y, width, height;
};
constexpr Cells CellsOf(const ButtonPlace& place) {
    return {(place.column - 1) * kGridCellWidth, (place.row - 1) * kGridCellHeight, kButtonWordLength * kGridCellWidth,
            kGridGlyphHeight};
}
constexpr std::array<Cells, 2> kButtonCells = {CellsOf(kNextExitPlace), CellsOf(kMenuPlace)};

bool InButtonCell(int x, int y) {
    return std::any_of(kButtonCells.begin(), kButtonCells.end(), [x, y](const Cells& cells) {
        return x >= cells.x && x < cells.x + cells.width && y >= cells.y && y < cells.y + cells.height;
    });
}

}  // namespace

std::string Json(std::string_view text) {
    std::string json = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

namespace {

std::string Point(const ClickPoint& point) { return "[" + std::to_string(point.x) + "," + std::to_string(point.y) + "]"; }

std::string Rows(const Stop& stop, const DacTable& dac) {
    std::string json = "[";
    for (const auto& row : LaidOutRows(stop.lines)) {
        json += json.size() > 1 ? ",[" : "[";
        for (std::size_t i = 0; i < row.size(); ++i) {
            json += (i == 0 ? "" : ",") + std::string("{\"indent\":") + std::to_string(row[i].indent) +
                    ",\"text\":" + Json(row[i].line->text) + ",\"ink\":" + Json(InkColour(dac, row[i].line->colour)) +
                    "}";
        }
        json += "]";
    }
    return json + "]";
}

std::string StopJson(const Stop& stop, const ScreenPicture& picture) {
    char fingerprint[9];
    std::snprintf(fingerprint, sizeof fingerprint, "%08x", ScreenFingerprint(picture.image));
    std::string json = "{\"path\":" + Json(stop.path) + ",\"place\":" + Json(stop.place) +
                       ",\"title\":" + Json(stop.title) + ",\"fingerprint\":\"" + fingerprint + "\"";
    json += ",\"rows\":" + Rows(stop, picture.dac) + ",\"links\":[";
    for (std::size_t i = 0; i < stop.links.size(); ++i) {
        const StopLink& link = stop.links[i];
        json += (i == 0 ? "" : ",") + std::string("{\"label\":") + Json(link.label) +
                ",\"at\":" + Point(PointIn(link.rect)) + ",\"to\":" + std::to_string(link.to) + "}";
    }
    // The way to the stop: its step from the stop before it (the page
    // follows those back to the main menu, which has none).
    json += "],\"from\":" + std::to_string(stop.previous);
    if (stop.previous != kEnd) json += ",\"step\":" + Point(PointIn(stop.step));
    return json + "}";
}

// The pixels the fingerprint leaves out, as runs [first, count] of pixel
// indices (y * 320 + x): the page leaves out exactly these, so the cells
// are defined here alone.
std::string SkippedRunsJson() {
    std::string json;
    for (int first = 0; first < 320 * 200;) {
        int end = first;
        while (end < 320 * 200 && InButtonCell(end % 320, end / 320)) ++end;
        if (end > first) {
            json += (json.empty() ? "[" : ",[") + std::to_string(first) + "," + std::to_string(end - first) + "]";
        }
        first = end + 1;
    }
    return json;
}

}  // namespace

std::uint32_t ScreenFingerprint(const IndexedImage& picture) {
    std::uint32_t hash = 2166136261u;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (InButtonCell(x, y)) continue;
            for (std::uint8_t component : picture.palette[picture.pixels[static_cast<std::size_t>(y * 320 + x)]]) {
                hash ^= component;
                hash *= 16777619u;
            }
        }
    }
    return hash;
}

std::string WebMapJson(const MagazineMap& map) {
    std::string head, stops;
    // Each stop's entry is written as its picture is taken; no picture is kept.
    RunTour(map, [&](int stop, const ScreenPicture& picture) {
        if (stop != kEnd) {
            stops += StopJson(map.stops[static_cast<std::size_t>(stop)], picture) +
                     (static_cast<std::size_t>(stop) + 1 < map.stops.size() ? ",\n" : "\n");
            return;
        }
        char fingerprint[9];
        std::snprintf(fingerprint, sizeof fingerprint, "%08x", ScreenFingerprint(picture.image));
        // The title ends on a key or a click anywhere: a click in the middle.
        head = "{\n\"fingerprintSkips\": [" + SkippedRunsJson() +
               "],\n\"title\": {\"place\":\"title picture\",\"fingerprint\":\"" + std::string(fingerprint) +
               "\",\"links\":[{\"label\":\"Open the magazine\",\"at\":[320,100],\"to\":0}]},\n\"stops\": [\n";
    });
    return head + stops + "]}";
}

std::string WebMapScript(const MagazineMap& map) {
    return "// The magazine's menus and screens, written by newsmag-export --web-map.\nvar newsmagMap = " +
           WebMapJson(map) + ";\n";
}

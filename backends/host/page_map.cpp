/*
 * Builds the map's JSON by joining strings. PageMapJson writes a fixed title entry and then each
 * stop through StopJson. StopJson adds the stop's laid-out rows through RowsJson and its links,
 * each with a point inside its rectangle. Every text goes through JsonString, and colours go
 * through Hex as lowercase "#rrggbb".
 */
#include "backends/host/page_map.h"

#include "app/screen_text.h"

namespace {

// Two hex digits of a byte. By hand: the page's program has no printf,
// which would add to what every reader downloads.
std::string Hex(unsigned byte) {
    constexpr const char* kDigits = "0123456789abcdef";
    // Only the low byte is used, high nibble first: 0xA7 gives "a7".
    return {kDigits[(byte >> 4) & 15], kDigits[byte & 15]};
}

std::string Point(const ClickPoint& point) { return "[" + std::to_string(point.x) + "," + std::to_string(point.y) + "]"; }

std::string RowsJson(const Stop& stop, std::span<const std::uint8_t> palette) {
    std::string json = "[";
    for (const auto& row : LaidOutRows(stop.lines)) {
        // The first row follows the bare "[" and so gets no comma; every later row opens with
        // ",[".
        json += json.size() > 1 ? ",[" : "[";
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Each laid-out line becomes an object holding its indent, its text and its ink
            // colour.
            json += (i == 0 ? "" : ",") + std::string("{\"indent\":") + std::to_string(row[i].indent) +
                    ",\"text\":" + JsonString(row[i].line->text) +
                    ",\"ink\":" + JsonString(InkColour(palette, row[i].line->colour)) + "}";
        }
        json += "]";
    }
    return json + "]";
}

std::string StopJson(const Stop& stop, std::span<const std::uint8_t> palette) {
    std::string json = "{\"path\":" + JsonString(stop.path) + ",\"place\":" + JsonString(stop.place) +
                       ",\"title\":" + JsonString(stop.title) + ",\"rows\":" + RowsJson(stop, palette) +
                       ",\"links\":[";
    for (std::size_t i = 0; i < stop.links.size(); ++i) {
        const StopLink& link = stop.links[i];
        // "at" is the point PointIn picks in the link's rectangle; "to" is the link's target
        // number as it stands.
        json += (i == 0 ? "" : ",") + std::string("{\"label\":") + JsonString(link.label) +
                ",\"at\":" + Point(PointIn(link.rect)) + ",\"to\":" + std::to_string(link.to) + "}";
    }
    return json + "]}";
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            json += "\\u00" + Hex(static_cast<unsigned char>(c));
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string CssColour(Rgb colour) { return "#" + Hex(colour.red) + Hex(colour.green) + Hex(colour.blue); }

std::string InkColour(std::span<const std::uint8_t> palette, int colourCode) {
    // The palette entry is the colour code squared, modulo 256: code 3 uses entry 9, and code 17
    // uses 289 % 256 = 33.
    return CssColour(RgbOfEntry(palette, (colourCode * colourCode) % 256));
}

std::string PageMapJson(const MagazineMap& map, std::span<const std::uint8_t> palette) {
    // The title ends on a key or a click anywhere: a click in the middle.
    std::string json = "{\"title\": {\"place\":\"title picture\",\"links\":[{\"label\":\"Open the magazine\","
                       "\"at\":[320,100],\"to\":0}]},\n\"stops\": [\n";
    for (std::size_t i = 0; i < map.stops.size(); ++i) {
        // Stops are separated by a comma and a newline, with no comma after the last one.
        json += StopJson(map.stops[i], palette) + (i + 1 < map.stops.size() ? ",\n" : "\n");
    }
    return json + "]}";
}

int StopOfPlace(const MagazineMap& map, const ReaderPlace& place) {
    const std::string path = PathOfPlace(place);
    // A place with an empty path names no stop, so it maps to the title.
    return path.empty() ? kTitleStop : NearestStop(map, path);
}

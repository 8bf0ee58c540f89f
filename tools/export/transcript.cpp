/*
 * Builds the plain-text transcript: a masthead with the issue date, then for each stop in map
 * order its heading, title and laid-out text rows, and for a menu a line of its bracketed link
 * labels.
 */
#include "tools/export/transcript.h"

#include "app/screen_text.h"

namespace {

// Joins the place of each menu on the stop's trail with " / ", then the stop's own place, and
// underlines it with one '=' per byte; e.g. "Main / News" gets 11.
std::string Heading(const MagazineMap& map, const Stop& stop) {
    std::string heading;
    for (int menu : stop.trail) heading += map.stops[static_cast<std::size_t>(menu)].place + " / ";
    heading += stop.place;
    return heading + "\n" + std::string(heading.size(), '=') + "\n";
}

}  // namespace

std::string Transcript(const MagazineMap& map) {
    std::string text = "QUARNEL TEAM - NEWS MAGAZINE\nIssue of " + std::string(map.issueDate) + "\n";
    for (const Stop& stop : map.stops) {
        text += "\n\n" + Heading(map, stop) + "\n" + std::string(stop.title) + "\n\n";
        for (const auto& row : LaidOutRows(stop.lines)) {
            for (const TextPiece& piece : row) {
                text += std::string(static_cast<std::size_t>(piece.indent), ' ') + std::string(piece.line->text);
            }
            text += "\n";
        }
        if (stop.kind == Stop::Kind::Menu) {
            text += "\n";
            for (const StopLink& link : stop.links) text += "[" + link.label + "] ";
            // Turns the space after the last label into the line's end.
            text.back() = '\n';
        }
    }
    return text;
}

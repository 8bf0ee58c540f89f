// The magazine as a reader walks it: the menus, their items and the page
// sequences they open, and every place a reader can stop, in magazine
// order. The export reads menus and sequences through here and nowhere
// else; the desktop edition's live preview finds a reader's place in it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/furniture.h"
#include "app/page_model.h"
#include "app/reader_place.h"

// A clickable thing of a stop and where it leads.
struct StopLink {
    std::string label;  // as the screen shows it: "NEXT", "RELEASES"
    HitRect rect;       // its hit rectangle, in mouse coordinates
    int to;             // index of the stop it leads to; kEnd: the program ends
};
inline constexpr int kEnd = -1;

// A menu or one screen of a page sequence.
struct Stop {
    enum class Kind { Menu, Screen } kind;
    std::string path;     // "releases/tracks-1995/3"; the main menu is "main"
    std::string name;     // the path as a file name: "releases-tracks-1995-3"
    std::string place;    // "TRACKS 1995, screen 3 of 13" or "RELEASES menu"
    std::string_view title;          // the title drawn in the header
    std::vector<PageLine> lines;     // its grid-font text, in reading order
    std::vector<StopLink> links;     // items first, then the buttons
    int previous = kEnd;             // the stop a reader saw just before
    HitRect step{};                  // the click there that leads here
    std::vector<int> trail;          // the menus above it, from the main menu
};

struct MagazineMap {
    std::string_view issueDate;
    std::vector<Stop> stops;  // in magazine order; stops[0] is the main menu
};

// Built from the program's page data, as it is at the first call.
const MagazineMap& TheMagazineMap();
// Built from the issue in use now (which must outlive it).
MagazineMap MapOfIssueInUse();

// A point in mouse coordinates that a click goes to.
struct ClickPoint {
    int x, y;
    bool operator==(const ClickPoint&) const = default;
};

// A point inside a hit rectangle: its centre.
inline ClickPoint PointIn(const HitRect& rect) { return {(rect.x1 + rect.x2 - 1) / 2, (rect.y1 + rect.y2 - 1) / 2}; }

// The way a reader takes from the title to a stop: a key that leaves the
// title for the main menu, then a click at each point in turn. The tour,
// the runner, the live preview and --start all go along one.
struct Route {
    std::vector<ClickPoint> clicks;
};

// The steps of the stops before it, followed back to the main menu. A stop
// keeps only its own step, so that the map grows with the screens and not
// with their square.
Route RouteTo(const MagazineMap& map, int stop);

// The path of the stop where the reader is, in the issue in use: "main",
// "releases", "releases/tracks-1995/3"; empty before the main menu.
std::string PathOfPlace(const ReaderPlace& place);
// The stop of a path, or kEnd when the map has none.
int StopAt(const MagazineMap& map, std::string_view path);
// The stop of a path, or the nearest one the map has: the same sequence's
// last screen, else the menu above, else the main menu.
int NearestStop(const MagazineMap& map, std::string_view path);
// The paths most like `path` (fewest characters to change), at most
// `count`, the likest first and equals in magazine order: what a mistyped
// address may have meant.
std::vector<std::string> PathsLike(const MagazineMap& map, std::string_view path, std::size_t count);

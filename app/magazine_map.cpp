/*
 * Walks the issue in use depth first, from the main menu through each item's sub-menu or page
 * sequence, and records every menu and screen as a Stop. Each Stop gets its links, its lines in
 * reading order and the single click that reaches it from the stop before. RouteTo replays those
 * steps. The other functions translate between a reader's place, an address path and a stop index.
 */
#include "app/magazine_map.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "app/catalogue.h"
#include "app/layout.h"
#include "app/main_menu_texts.h"
#include "app/stop_address.h"

namespace {

// Lines by row, then column: the order a reader reads them in.
std::vector<PageLine> ReadingOrder(std::span<const PageLine> lines) {
    std::vector<PageLine> sorted(lines.begin(), lines.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const PageLine& a, const PageLine& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    return sorted;
}

// The fewest single characters to insert, delete or replace to make `a`
// into `b` (Levenshtein's distance), a row at a time.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // row[j] holds the distance from a's first i characters to b's first j; diagonal carries the
    // previous row's row[j - 1] past its overwrite. EditDistance("main", "mian") is 2, since
    // swapping neighbours is two replacements.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// A main menu text as a page line in its slot.
PageLine LineIn(const GridSlot& slot, std::string_view text) { return {slot.row, slot.column, slot.colour, text}; }

class MapBuilder {
public:
    MagazineMap Build() {
        map_.issueDate = IssueDate;
        // The main menu has no slug, no step and no previous stop, and its EXIT link leads to
        // kEnd, the end of the program.
        AddMenu(TheMainMenu, "main menu", "", {}, {}, kEnd, kEnd);
        return std::move(map_);
    }

private:
    // Adds the menu and everything below it; returns the menu's stop. name:
    // how a reader calls the menu, the label of the item that opens it.
    // step: the click on the previous stop that opens the menu.
    int AddMenu(const Menu& menu, std::string_view name, const std::string& slug, std::vector<int> trail,
                const HitRect& step, int parent, int previous) {
        const bool main = &menu == &TheMainMenu;
        const int self = NewStop(Stop::Kind::Menu, slug.empty() ? std::string(kMainMenuAddress) : slug, menu.title,
                                 previous, step, trail);
        // This reference is used only before the recursion below, which may grow map_.stops and
        // move it; later writes index map_.stops afresh.
        Stop& stop = map_.stops[static_cast<std::size_t>(self)];
        stop.place = main ? std::string(name) : std::string(name) + " menu";
        if (main) {
            stop.lines = ReadingOrder(std::array{LineIn(kSubtitleSlot, kSubtitle), LineIn(kIssueDateSlot, IssueDate),
                                                 LineIn(kCreditLineSlot, CreditLine)});
        }
        // trail is a copy, so each child gets the menus down to this one while the caller's list
        // stays unchanged.
        trail.push_back(self);
        for (const MenuItem& item : menu.items) {
            const std::string itemSlug = (slug.empty() ? "" : slug + "/") + AddressWord(item.label);
            // Each item's whole subtree is added before the next item, giving the depth-first
            // magazine order; a sub-menu's previous stop and parent are this menu.
            const int target = item.menu != nullptr
                                   ? AddMenu(*item.menu, item.label, itemSlug, trail, item.rect, self, self)
                                   : AddSequence(*item.sequence, item.label, itemSlug, trail, item.rect, self);
            map_.stops[static_cast<std::size_t>(self)].links.push_back({std::string(item.label), item.rect, target});
        }
        map_.stops[static_cast<std::size_t>(self)].links.push_back({"EXIT", ExitButton, parent});
        return self;
    }

    // Adds the sequence's screens; returns the first one's stop. opening:
    // the menu's item that opens the sequence; NEXT leads on from there.
    int AddSequence(const PageSequence& sequence, std::string_view label, const std::string& slug,
                    const std::vector<int>& trail, const HitRect& opening, int menu) {
        // Screens take consecutive indices because nothing else is added inside the loop, which is
        // what lets NEXT lead to self + 1. A three-screen sequence starting at 7 fills 7, 8 and 9;
        // screen 8's previous is 7, its step NEXT.
        const int first = static_cast<int>(map_.stops.size());
        const std::size_t count = sequence.screens.size();
        for (std::size_t i = 0; i < count; ++i) {
            const PageScreen& screen = sequence.screens[i];
            const int self = NewStop(Stop::Kind::Screen, slug + "/" + std::to_string(i + 1), screen.title,
                                     i == 0 ? menu : first + static_cast<int>(i) - 1, i == 0 ? opening : NextButton,
                                     trail);
            Stop& stop = map_.stops[static_cast<std::size_t>(self)];
            stop.place = std::string(label) + ", screen " + std::to_string(i + 1) + " of " + std::to_string(count);
            stop.lines = ReadingOrder(screen.lines);
            switch (screen.ending) {
            case ScreenEnding::NextWait: stop.links = {{"NEXT", NextButton, self + 1}}; break;
            case ScreenEnding::NextMenuWait:
                stop.links = {{"NEXT", NextButton, self + 1}, {"MENU", MenuButton, menu}};
                break;
            case ScreenEnding::ExitWait: stop.links = {{"EXIT", ExitButton, menu}}; break;
            }
        }
        return first;
    }

    int NewStop(Stop::Kind kind, const std::string& path, std::string_view title, int previous, const HitRect& step,
                const std::vector<int>& trail) {
        Stop stop{kind, path, AddressFileName(path), "", title, {}, {}, previous, step, trail};
        map_.stops.push_back(std::move(stop));
        return static_cast<int>(map_.stops.size()) - 1;
    }

    MagazineMap map_;
};

}  // namespace

MagazineMap MapOfIssueInUse() { return MapBuilder().Build(); }

const MagazineMap& TheMagazineMap() {
    // Built once, at the first call; a later UseIssue does not change it, unlike MapOfIssueInUse.
    static const MagazineMap map = MapOfIssueInUse();
    return map;
}

Route RouteTo(const MagazineMap& map, int stop) {
    Route route;
    // Each stop comes after the one before it in magazine order.
    for (int at = stop; at > 0; at = map.stops[static_cast<std::size_t>(at)].previous) {
        route.clicks.push_back(PointIn(map.stops[static_cast<std::size_t>(at)].step));
    }
    std::reverse(route.clicks.begin(), route.clicks.end());
    return route;
}

std::string PathOfPlace(const ReaderPlace& place) {
    if (!place.pastTitle) return {};
    std::string path;
    const Menu* menu = &TheMainMenu;
    const PageSequence* sequence = nullptr;
    for (const int index : place.items) {
        // A bad index, or an item past a sequence where menu is null, ends the walk with the path
        // reached so far.
        if (menu == nullptr || index < 0 || static_cast<std::size_t>(index) >= menu->items.size()) break;
        const MenuItem& item = menu->items[static_cast<std::size_t>(index)];
        path += (path.empty() ? "" : "/") + AddressWord(item.label);
        menu = item.menu;
        sequence = item.sequence;
    }
    if (path.empty()) return std::string(kMainMenuAddress);
    // The number is added only when the last item followed opened a sequence; place.screen counts
    // from 0, the path from 1.
    if (sequence != nullptr && place.screen >= 0) path += "/" + std::to_string(place.screen + 1);
    return path;
}

int StopAt(const MagazineMap& map, std::string_view path) {
    for (std::size_t i = 0; i < map.stops.size(); ++i) {
        if (map.stops[i].path == path) return static_cast<int>(i);
    }
    return kEnd;
}

int NearestStop(const MagazineMap& map, std::string_view path) {
    if (const int exact = StopAt(map, path); exact != kEnd) return exact;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return 0;
    // The screens of a sequence are its path, a slash and their number.
    const std::string_view parent = path.substr(0, slash);
    int lastScreen = kEnd;
    for (std::size_t i = 0; i < map.stops.size(); ++i) {
        const std::string& stop = map.stops[i].path;
        // A match is a Screen whose path is parent, a slash and one more segment; the last in
        // magazine order is the sequence's last screen. Otherwise the recursion drops one segment
        // a time: "releases/nothing" tries "releases".
        if (map.stops[i].kind == Stop::Kind::Screen && stop.size() > parent.size() && stop.starts_with(parent) &&
            stop[parent.size()] == '/' && stop.find('/', parent.size() + 1) == std::string::npos) {
            lastScreen = static_cast<int>(i);
        }
    }
    return lastScreen != kEnd ? lastScreen : NearestStop(map, parent);
}

std::vector<std::string> PathsLike(const MagazineMap& map, std::string_view path, std::size_t count) {
    std::vector<std::pair<std::size_t, const std::string*>> ranked;
    for (const Stop& stop : map.stops) ranked.emplace_back(EditDistance(stop.path, path), &stop.path);
    // Stops at equal distance stay in magazine order. A count above the map's size returns every
    // path, and 0 returns none.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < std::min(count, ranked.size()); ++i) paths.push_back(*ranked[i].second);
    return paths;
}

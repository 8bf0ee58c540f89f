/*
 * Checks a parsed catalogue against the rules the program needs to draw and run its menus, then
 * checks the page files' sequences against that catalogue. CheckCatalogue goes through the menus
 * in order, skipping any whose name repeats an earlier one. For each remaining menu it checks the
 * name, the title, the item count and every item's label, hit rectangle and target. A single
 * openedAt map is passed through CheckMenu and CheckTarget, so a second opener of a name can be
 * reported, and the map is read once more afterwards to find menus that no item opens. Every
 * problem is appended to the caller's vector, and checking carries on after each one.
 */
#include "issue/pages/catalogue_checker.h"

#include <map>

#include "app/layout.h"
#include "app/navigation.h"
#include "dos/platform.h"
#include "issue/pages/glyph_sets.h"
#include "issue/pages/page_checker.h"
#include "lib/cli/quoted_text.h"

namespace {

// Item numbers run from 1; the next number is the leave choice.
constexpr std::size_t kMostItems = kChoiceLeave - 1;
// Mouse coordinates: two units a pixel across.
constexpr int kMouseWidth = 2 * kScreenWidth;

// Holds the file's catalogue, the fonts and the problem list by reference, so that every helper
// reports against catalogue.file. It lives only inside CheckCatalogue, which keeps the referenced
// objects alive.
struct CatalogueCheck {
    const SourceCatalogue& catalogue;
    const PageFonts& fonts;
    std::vector<PageProblem>& problems;

    void Report(int line, std::string message) {
        problems.push_back({catalogue.file, line, std::move(message)});
    }
};

// Accepts only a through z, so "main" passes while "main2", "Main" and the empty name fail.
bool IsLowerName(const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

// A C++ name of the generated source: a capital, then letters and digits.
bool IsSequenceName(const std::string& name) {
    // The loop tests the first character again, which does no harm. "Intro2" passes; "intro",
    // "2Intro" and "Intro-2" fail.
    if (name.empty() || name.front() < 'A' || name.front() > 'Z') return false;
    for (const char c : name) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && (c < '0' || c > '9')) return false;
    }
    return true;
}

// The test is half-open: the rectangle (10, 10, 20, 20) holds (19, 19) but not (20, 20).
bool Holds(const SourceItem& item, int x, int y) {
    return item.x1 <= x && x < item.x2 && item.y1 <= y && y < item.y2;
}

// Strict comparisons keep the half-open rule: an item whose x2 equals the EXIT rectangle's x1 only
// touches it and does not overlap it.
bool Overlaps(const SourceItem& item, const HitRect& rect) {
    return item.x1 < rect.x2 && rect.x1 < item.x2 && item.y1 < rect.y2 && rect.y1 < item.y2;
}

std::string RectText(int x1, int y1, int x2, int y2) {
    return "(" + std::to_string(x1) + ", " + std::to_string(y1) + ", " + std::to_string(x2) +
           ", " + std::to_string(y2) + ")";
}

void CheckLabel(CatalogueCheck& check, const SourceItem& item) {
    const BitmapFontGlyphs& font = check.fonts.menu;
    // Passing true means characters that DrawFontText skips are not reported as missing, because
    // they draw nothing.
    const std::string missing = BitmapFontLacks(font, item.label, true);
    if (!missing.empty()) {
        check.Report(item.sourceLine, "the menu font has no " + missing + " (it has " +
                                          BitmapFontCharacters(font) + ")");
    }
    // BitmapTextRight returns item.x - 1 when nothing draws, so a right value below item.x means a
    // label that is empty, only spaces, or only skipped characters. For the bottom row, a font 8
    // rows tall drawn at y = 100 covers rows 100 to 107.
    const long long right = BitmapTextRight(font, item.x, item.label);
    const long long bottom = item.y + font.height - 1;
    if (right < item.x) {
        check.Report(item.sourceLine, "the label is empty");
    } else if (item.x < 0 || item.y < 0 || right >= kScreenWidth || bottom >= kScreenHeight) {
        check.Report(item.sourceLine,
                     "the label at (" + std::to_string(item.x) + ", " + std::to_string(item.y) +
                         ") covers pixels " + std::to_string(item.x) + ".." +
                         std::to_string(right) + " across and " + std::to_string(item.y) +
                         ".." + std::to_string(bottom) + " down; the screen has 0.." +
                         std::to_string(kScreenWidth - 1) + " and 0.." +
                         std::to_string(kScreenHeight - 1));
    }
}

// Hit rectangles use mouse units across, so x may reach kMouseWidth (twice the screen width),
// while y stays in pixels.
void CheckRectangle(CatalogueCheck& check, const SourceItem& item) {
    const std::string rect = RectText(item.x1, item.y1, item.x2, item.y2);
    if (item.x1 < 0 || item.y1 < 0 || item.x1 >= item.x2 || item.y1 >= item.y2 ||
        item.x2 > kMouseWidth || item.y2 > kScreenHeight) {
        check.Report(item.sourceLine,
                     "the hit rectangle " + rect + " must have x1 < x2 and y1 < y2 within " +
                         RectText(0, 0, kMouseWidth, kScreenHeight));
        // A malformed rectangle gets only this one report; the pointer and EXIT tests below would
        // mean nothing for it.
        return;
    }
    if (Holds(item, kPointerHomeX, kPointerHomeY)) {
        check.Report(item.sourceLine, "the hit rectangle " + rect + " holds the pointer's home (" +
                                          std::to_string(kPointerHomeX) + ", " +
                                          std::to_string(kPointerHomeY) +
                                          "), where every screen puts the pointer");
    }
    const HitRect& exit = kNextExitPlace.rect;
    if (Overlaps(item, exit)) {
        check.Report(item.sourceLine, "the hit rectangle " + rect + " overlaps the EXIT button's " +
                                          RectText(exit.x1, exit.y1, exit.x2, exit.y2));
    }
}

// A lower-case target must name an existing menu, and only the main menu's items may open menus,
// never the main menu itself. Any other target must be shaped like a sequence name. An empty
// target is not a menu, so it fails the sequence test here.
void CheckTarget(CatalogueCheck& check, const SourceMenu& menu, const SourceItem& item,
                 std::map<std::string, int>& openedAt) {
    if (OpensMenu(item)) {
        const SourceMenu* target = MenuNamed(check.catalogue, item.opens);
        if (target == nullptr) {
            check.Report(item.sourceLine, "unknown menu " + QuotedText(item.opens));
            return;
        }
        if (menu.name != kMainMenuName || item.opens == kMainMenuName) {
            check.Report(item.sourceLine, "only the main menu's items open menus, and none opens "
                                          "the main menu; a sub-menu's items open sequences");
            return;
        }
    } else if (!IsSequenceName(item.opens)) {
        check.Report(item.sourceLine, QuotedText(item.opens) +
                                          " is neither a menu (lower case) nor a sequence (a "
                                          "capital, then letters and digits)");
        return;
    }
    const auto [at, first] = openedAt.emplace(item.opens, item.sourceLine);
    if (!first) {
        check.Report(item.sourceLine, ShownName(item.opens) + " is already opened by the item at line " +
                                          std::to_string(at->second));
    }
}

// A bad name is reported, but the title and items are still checked, so a single run lists every
// problem.
void CheckMenu(CatalogueCheck& check, const SourceMenu& menu, std::map<std::string, int>& openedAt) {
    if (!IsLowerName(menu.name)) {
        check.Report(menu.sourceLine, "menu name " + QuotedText(menu.name) +
                                          " must be lower-case letters");
    }
    for (std::string& message : TitleProblems(check.fonts.title, menu.titleX, menu.title)) {
        check.Report(menu.sourceLine, std::move(message));
    }
    // An item count of zero is refused, and so is any count above kMostItems, because item numbers
    // must stay below the leave choice.
    if (menu.items.empty() || menu.items.size() > kMostItems) {
        check.Report(menu.sourceLine, "menu " + ShownName(menu.name) + " has " +
                                          std::to_string(menu.items.size()) +
                                          " items; a menu has 1 to " +
                                          std::to_string(kMostItems));
    }
    for (const SourceItem& item : menu.items) {
        CheckLabel(check, item);
        CheckRectangle(check, item);
        CheckTarget(check, menu, item, openedAt);
    }
}

}  // namespace

// Only the first character decides. An empty target is therefore treated as a sequence, and
// CheckTarget reports it there.
bool OpensMenu(const SourceItem& item) {
    return !item.opens.empty() && item.opens.front() >= 'a' && item.opens.front() <= 'z';
}

// A linear search that returns the first menu with the name. CheckCatalogue relies on this to tell
// a first declaration from a later one.
const SourceMenu* MenuNamed(const SourceCatalogue& catalogue, const std::string& name) {
    for (const SourceMenu& menu : catalogue.menus) {
        if (menu.name == name) return &menu;
    }
    return nullptr;
}

std::optional<ScreenEnding> PagingOf(const SourceCatalogue& catalogue, const std::string& menu) {
    const SourceMenu* found = MenuNamed(catalogue, menu);
    return found != nullptr ? std::optional(found->paging) : std::nullopt;
}

// Repeats are kept, and so is any non-menu target, including ones CheckTarget would refuse, such
// as an empty name.
std::vector<std::string> CatalogueSequences(const SourceCatalogue& catalogue) {
    std::vector<std::string> names;
    for (const SourceMenu& menu : catalogue.menus) {
        for (const SourceItem& item : menu.items) {
            if (!OpensMenu(item)) names.push_back(item.opens);
        }
    }
    return names;
}

void CheckCatalogue(const SourceCatalogue& catalogue, const PageFonts& fonts, std::vector<PageProblem>& problems) {
    CatalogueCheck check{catalogue, fonts, problems};
    std::map<std::string, int> openedAt;
    for (std::size_t i = 0; i < catalogue.menus.size(); ++i) {
        const SourceMenu& menu = catalogue.menus[i];
        const SourceMenu* first = MenuNamed(catalogue, menu.name);
        // A menu is a duplicate when the first menu with its name is some other one. The duplicate
        // is skipped entirely, so its items are neither checked nor recorded in openedAt.
        if (first != &menu) {
            check.Report(menu.sourceLine, "menu " + ShownName(menu.name) + " is already declared at line " +
                                              std::to_string(first->sourceLine));
            continue;
        }
        CheckMenu(check, menu, openedAt);
    }
    // The main menu is looked up by name alone, so a catalogue that has it only under a duplicate
    // declaration still counts as having it.
    if (MenuNamed(catalogue, kMainMenuName) == nullptr) {
        check.Report(catalogue.sourceLine, "the catalogue has no 'main' menu");
    }
    for (const SourceMenu& menu : catalogue.menus) {
        // Only menus that CheckMenu handled and that have a valid name are tested. A misnamed or
        // duplicate menu was already reported, and an item may not have been able to reach it. The
        // main menu is excluded because the program opens it after the title, not through an item.
        const bool checked = IsLowerName(menu.name) && MenuNamed(catalogue, menu.name) == &menu;
        if (checked && menu.name != kMainMenuName && !openedAt.count(menu.name)) {
            check.Report(menu.sourceLine, "no item opens menu " + ShownName(menu.name));
        }
    }
}

void CheckSequencesAgainst(const SourceCatalogue& catalogue,
                           const std::vector<SourceSequence>& sequences,
                           std::vector<PageProblem>& problems) {
    // Each sequence of the catalogue, with the menu that opens it.
    std::map<std::string, std::string> menuOf;
    // The names list gives each catalogue sequence once, in catalogue order, joined by ", ", for
    // the unknown-sequence message. It is empty when no item opens a sequence.
    std::string names;
    for (const SourceMenu& menu : catalogue.menus) {
        for (const SourceItem& item : menu.items) {
            // When emplace fails, the sequence is already mapped to the first menu that opens it,
            // so a repeated sequence is neither remapped nor listed twice.
            if (OpensMenu(item) || !menuOf.emplace(item.opens, menu.name).second) continue;
            names += (names.empty() ? "" : ", ") + ShownName(item.opens);
        }
    }
    std::map<std::string, const SourceSequence*> declared;
    for (const SourceSequence& sequence : sequences) {
        const auto known = menuOf.find(sequence.name);
        if (known == menuOf.end()) {
            problems.push_back({sequence.file, sequence.sourceLine,
                                "unknown sequence " + QuotedText(sequence.name) +
                                    "; the catalogue has " + names});
            continue;
        }
        // The first page file to declare a name is kept, and later ones are reported with that
        // file and line.
        if (const auto [at, first] = declared.emplace(sequence.name, &sequence); !first) {
            problems.push_back({sequence.file, sequence.sourceLine,
                                "sequence " + ShownName(sequence.name) + " is already declared at " +
                                    at->second->file + ":" +
                                    std::to_string(at->second->sourceLine)});
            continue;
        }
        // A menuLine of 0 means the page file gave no menu line, so there is nothing to compare.
        // Otherwise the menu must be the one whose item first opens the sequence.
        if (sequence.menuLine != 0 && sequence.menu != known->second) {
            problems.push_back({sequence.file, sequence.menuLine,
                                ShownName(sequence.name) + " belongs to the " + ShownName(known->second) + " menu"});
        }
    }
    // Said at the item that asks for the sequence, once.
    for (const SourceMenu& menu : catalogue.menus) {
        for (const SourceItem& item : menu.items) {
            // Emplacing nullptr both finds sequences that no page file declared and marks them. A
            // second item opening the same undeclared sequence is therefore not reported again.
            if (OpensMenu(item) || !declared.emplace(item.opens, nullptr).second) continue;
            problems.push_back({catalogue.file, item.sourceLine,
                                "the item " + QuotedText(item.label) + " opens " + ShownName(item.opens) +
                                    ", which no page file declares: add a page file with the lines 'sequence " +
                                    ShownName(item.opens) + "' and 'menu " + ShownName(menu.name) +
                                    "', or remove the item"});
        }
    }
}

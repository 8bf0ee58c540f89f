/*
 * Points the program's content globals at a loaded issue or back at the built-in one, and converts
 * between the program's views and owned texts. The first BuiltIn call snapshots the globals into a
 * static InUse. UseIssue takes that snapshot before overwriting them, and UseBuiltInIssue writes
 * it back. LoadedIssue builds its views over its own members, while BuiltInIssueTexts and
 * BuiltInIssueArt copy the snapshot out.
 */
#include "app/issue_content.h"

#include <algorithm>

#include "app/main_menu_texts.h"
#include "assets/resources.h"

namespace {

// What the program reads, as built in; taken before the first UseIssue.
struct InUse {
    Menu mainMenu;
    std::span<const PageSequence> sequences;
    std::string_view date, credit;
    std::span<const std::uint8_t> titlePicture, titlePalette, menuPalette, largeFont, menuFont;
};

InUse Current() {
    return {TheMainMenu, PageSequences, IssueDate, CreditLine,
            TitlePicture, TitlePalette, MenuPalette, LargeFont, MenuFont};
}

void Use(const InUse& content) {
    TheMainMenu = content.mainMenu;
    PageSequences = content.sequences;
    IssueDate = content.date;
    CreditLine = content.credit;
    TitlePicture = content.titlePicture;
    TitlePalette = content.titlePalette;
    MenuPalette = content.menuPalette;
    LargeFont = content.largeFont;
    MenuFont = content.menuFont;
}

// The static is filled only on the first call, so whatever the globals hold then counts as
// built-in for the rest of the run.
const InUse& BuiltIn() {
    static const InUse builtIn = Current();
    return builtIn;
}

// An item is named by its sub-menu when it has one, else by its sequence, which is then
// dereferenced and so must be non-null.
IssueMenu MenuTexts(const Menu& menu) {
    IssueMenu texts{std::string(menu.name), std::string(menu.title), menu.titleX, {}};
    for (const MenuItem& item : menu.items) {
        const std::string_view opens = item.menu != nullptr ? item.menu->name : item.sequence->name;
        texts.items.push_back({std::string(item.label), item.x, item.y, item.rect, std::string(opens)});
    }
    return texts;
}

std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> resource) {
    return {resource.begin(), resource.end()};
}

}  // namespace

// texts_ and art_ are declared first, so they are filled before the body points views into their
// strings. Each span is taken of an inner vector once that vector is complete, and a moved vector
// keeps its buffer, so the spans outlast the outer vectors growing.
LoadedIssue::LoadedIssue(IssueTexts texts, IssueArt art) : texts_(std::move(texts)), art_(std::move(art)) {
    sequences_.reserve(texts_.sequences.size());
    screens_.reserve(texts_.sequences.size());
    for (const IssueSequence& sequence : texts_.sequences) {
        std::vector<PageScreen>& screens = screens_.emplace_back();
        for (const IssueScreen& screen : sequence.screens) {
            std::vector<PageLine>& lines = lines_.emplace_back();
            for (const IssueLine& line : screen.lines) {
                lines.push_back({line.row, line.column, line.colour, line.text});
            }
            screens.push_back({sequence.title, sequence.titleX, lines, screen.ending});
        }
        sequences_.push_back({sequence.name, screens});
    }
    // Every menu exists before the items that point at them.
    subMenus_.reserve(texts_.subMenus.size());
    for (const IssueMenu& menu : texts_.subMenus) subMenus_.push_back({menu.name, menu.title, menu.titleX, {}});
    const auto itemsOf = [this](const IssueMenu& menu) -> std::span<const MenuItem> {
        std::vector<MenuItem>& items = items_.emplace_back();
        for (const IssueItem& item : menu.items) {
            // Names match exactly. A name held by both a sub-menu and a sequence sets both
            // pointers, and one held by neither leaves both null.
            const auto subMenu = std::find_if(subMenus_.begin(), subMenus_.end(),
                                              [&item](const Menu& m) { return m.name == item.opens; });
            const auto sequence = std::find_if(sequences_.begin(), sequences_.end(),
                                               [&item](const PageSequence& s) { return s.name == item.opens; });
            items.push_back({item.label, item.x, item.y, item.rect,
                             subMenu != subMenus_.end() ? &*subMenu : nullptr,
                             sequence != sequences_.end() ? &*sequence : nullptr});
        }
        return items;
    };
    items_.reserve(texts_.subMenus.size() + 1);
    // All sub-menus exist before any items are made, so an item may point at a sub-menu whose own
    // items are set later in this loop.
    for (std::size_t i = 0; i < subMenus_.size(); ++i) subMenus_[i].items = itemsOf(texts_.subMenus[i]);
    const IssueMenu& main = texts_.mainMenu;
    mainMenu_ = {main.name, main.title, main.titleX, itemsOf(main)};
}

void UseIssue(const LoadedIssue& issue) {
    // Taking the snapshot before Use overwrites the globals keeps BuiltIn from capturing a loaded
    // issue.
    BuiltIn();
    const IssueArt& art = issue.art_;
    Use({issue.mainMenu_, issue.sequences_, issue.texts_.date, issue.texts_.credit, art.titlePicture,
         art.titlePalette, art.menuPalette, art.largeFont, art.menuFont});
}

void UseBuiltInIssue() { Use(BuiltIn()); }

IssueTexts BuiltInIssueTexts() {
    const InUse& builtIn = BuiltIn();
    IssueTexts texts{MenuTexts(builtIn.mainMenu), {}, {}, std::string(builtIn.date), std::string(builtIn.credit)};
    for (const MenuItem& item : builtIn.mainMenu.items) {
        const auto known = [&item](const IssueMenu& menu) { return menu.name == item.menu->name; };
        // Only sub-menus opened straight from main menu items are gathered, each name once; the &&
        // keeps known from reading a null item.menu.
        if (item.menu != nullptr && std::none_of(texts.subMenus.begin(), texts.subMenus.end(), known)) {
            texts.subMenus.push_back(MenuTexts(*item.menu));
        }
    }
    for (const PageSequence& sequence : builtIn.sequences) {
        IssueSequence& copy = texts.sequences.emplace_back();
        copy.name = sequence.name;
        for (const PageScreen& screen : sequence.screens) {
            // An IssueSequence holds one title, so each screen overwrites it: screens titled A, A,
            // B are copied as a sequence titled B.
            copy.title = screen.title;
            copy.titleX = screen.titleX;
            IssueScreen& screenCopy = copy.screens.emplace_back();
            screenCopy.ending = screen.ending;
            for (const PageLine& line : screen.lines) {
                screenCopy.lines.push_back({line.row, line.column, line.colour, std::string(line.text)});
            }
        }
    }
    return texts;
}

IssueArt BuiltInIssueArt() {
    const InUse& builtIn = BuiltIn();
    return {Bytes(builtIn.titlePicture), Bytes(builtIn.titlePalette), Bytes(builtIn.menuPalette),
            Bytes(builtIn.largeFont), Bytes(builtIn.menuFont)};
}

/*
 * Checks the main menu's texts against the fixed cells listed in kMainMenuSlots, and checks that
 * the set of files holds one main menu. CheckMainMenuLayout runs CheckSlot on every slot of one
 * parsed menu, and CheckMainMenuCatalogue looks only at how many menus were parsed.
 */
#include "tools/pages/main_menu_checker.h"

#include "tools/pages/glyph_sets.h"
#include "tools/pages/main_menu_slots.h"

namespace {

void CheckSlot(const SourceMainMenu& menu, const MainMenuSlot& slot,
               std::vector<PageProblem>& problems) {
    const SourceMenuText& text = menu.*slot.text;
    if (text.sourceLine == 0) return;
    const auto report = [&](std::string message) {
        problems.push_back({menu.file, text.sourceLine, std::move(message)});
    };
    // Columns are inclusive, so columns 3 to 18 leave 16 cells. A text that is both too long and
    // lacks glyphs gets two problems.
    const int room = slot.lastColumn - slot.firstColumn + 1;
    if (static_cast<int>(text.text.size()) > room) {
        report("'" + std::string(slot.keyword) + "' has " + std::to_string(text.text.size()) +
               " characters; row " + std::to_string(slot.row) + " has room for " +
               std::to_string(room) + " (columns " + std::to_string(slot.firstColumn) + "-" +
               std::to_string(slot.lastColumn) + ")");
    }
    const std::string missing = GridFontLacks(text.text, slot.firstColumn);
    if (!missing.empty()) report("the grid font has no " + missing);
}

}  // namespace

void CheckMainMenuLayout(const SourceMainMenu& menu, std::vector<PageProblem>& problems) {
    for (const MainMenuSlot& slot : kMainMenuSlots) CheckSlot(menu, slot, problems);
}

void CheckMainMenuCatalogue(const std::vector<SourceMainMenu>& menus,
                            std::vector<PageProblem>& problems) {
    if (menus.empty()) {
        problems.push_back({"", 0, "missing main menu texts: no page file is a 'main-menu' file"});
        return;
    }
    const SourceMainMenu& first = menus.front();
    // Every main menu after the first is reported, each pointing back at the first.
    for (std::size_t i = 1; i < menus.size(); ++i) {
        problems.push_back({menus[i].file, menus[i].sourceLine,
                            "the main menu is already declared at " + first.file + ":" +
                                std::to_string(first.sourceLine)});
    }
}

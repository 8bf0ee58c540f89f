/*
 * Checks each main-menu text in kMainMenuSlots against its cells on the bottom row. It checks the
 * length, the glyphs of the grid font and the right edge, and reports each fault as a separate
 * problem at the text's line.
 */
#include "issue/pages/main_menu_checker.h"

#include "issue/pages/glyph_sets.h"
#include "issue/pages/main_menu_slots.h"

namespace {

void CheckSlot(const SourceMainMenu& menu, const MainMenuSlot& slot,
               std::vector<PageProblem>& problems) {
    const SourceMenuText& text = menu.*slot.text;
    // A sourceLine of 0 marks a text with no line in the file. The parser reports that case, so it
    // is skipped here.
    if (text.sourceLine == 0) return;
    const auto report = [&](std::string message) {
        problems.push_back({menu.file, text.sourceLine, std::move(message)});
    };
    const GridSlot& cells = slot.cells;
    // For example, column 30 and length 10 give room for columns 30-39, so an 11-character text is
    // reported.
    if (text.text.size() > static_cast<std::size_t>(cells.length)) {
        report("'" + std::string(slot.keyword) + "' has " + std::to_string(text.text.size()) +
               " characters; row " + std::to_string(cells.row) + " has room for " +
               std::to_string(cells.length) + " (columns " + std::to_string(cells.column) + "-" +
               std::to_string(cells.column + cells.length - 1) + ")");
    }
    const std::string missing = GridFontLacks(text.text, cells.column);
    if (!missing.empty()) report("the grid font has no " + missing);
    if (std::string edge = RightEdgeProblem(text.text, cells.column); !edge.empty()) {
        report(std::move(edge));
    }
}

}  // namespace

void CheckMainMenuLayout(const SourceMainMenu& menu, std::vector<PageProblem>& problems) {
    for (const MainMenuSlot& slot : kMainMenuSlots) CheckSlot(menu, slot, problems);
}

/*
 * Converts a set of checked page sources into the run-time IssueTexts. The catalogue's menus are
 * split into the main menu and the sub-menus, the sequences follow the order CatalogueSequences
 * gives, and the main menu's date and credit are copied. MenuOf and SequenceOf each copy one menu
 * or one sequence. Like IssueTextsOf, they assume the set passed every check: they dereference the
 * optional title x and screen endings, and they look sequences up with no case for a miss.
 */
#include "issue/pages/issue_texts.h"

#include <algorithm>

#include "issue/pages/catalogue_checker.h"

namespace {

IssueMenu MenuOf(const SourceMenu& menu) {
    IssueMenu texts{menu.name, menu.title, menu.titleX, {}};
    for (const SourceItem& item : menu.items) {
        // Item corners are narrowed to 16 bits, the width of the run-time hit rectangle.
        const HitRect rect{static_cast<std::uint16_t>(item.x1), static_cast<std::uint16_t>(item.y1),
                           static_cast<std::uint16_t>(item.x2), static_cast<std::uint16_t>(item.y2)};
        texts.items.push_back({item.label, item.x, item.y, rect, item.opens});
    }
    return texts;
}

IssueSequence SequenceOf(const SourceSequence& sequence) {
    IssueSequence texts{sequence.name, sequence.title, *sequence.titleX, {}};
    for (const SourceScreen& screen : sequence.screens) {
        IssueScreen& screenTexts = texts.screens.emplace_back(IssueScreen{{}, *screen.ending});
        for (const SourceLine& line : screen.lines) {
            screenTexts.lines.push_back({line.row, line.column, line.colour, line.text});
        }
    }
    return texts;
}

}  // namespace

IssueTexts IssueTextsOf(const SourceCatalogue& catalogue, const std::vector<SourceSequence>& sequences,
                        const SourceMainMenu& mainMenu) {
    IssueTexts texts;
    for (const SourceMenu& menu : catalogue.menus) {
        if (menu.name == kMainMenuName) {
            texts.mainMenu = MenuOf(menu);
        } else {
            texts.subMenus.push_back(MenuOf(menu));
        }
    }
    for (const std::string& name : CatalogueSequences(catalogue)) {
        const auto named = [&name](const SourceSequence& sequence) { return sequence.name == name; };
        // The found sequence is dereferenced without a test for a miss, so every name the
        // catalogue lists must have a parsed sequence.
        texts.sequences.push_back(SequenceOf(*std::find_if(sequences.begin(), sequences.end(), named)));
    }
    texts.date = mainMenu.date.text;
    texts.credit = mainMenu.credit.text;
    return texts;
}

// The rules of the catalogue (menus the program can draw and run, every
// item opening one menu or sequence) and of the page files against it.
#pragma once

#include <optional>
#include <vector>

#include "issue/pages/glyph_sets.h"
#include "issue/pages/page_source.h"

// The menu the program opens after the title.
inline constexpr const char* kMainMenuName = "main";

// The catalogue on its own, its titles and labels against the fonts.
void CheckCatalogue(const SourceCatalogue& catalogue, const PageFonts& fonts, std::vector<PageProblem>& problems);

// How every screen but the last ends in the sequences of the named menu;
// none when the catalogue has no such menu.
std::optional<ScreenEnding> PagingOf(const SourceCatalogue& catalogue, const std::string& menu);

// Every sequence the catalogue's items open is declared by one page file,
// under the menu whose item opens it, and no page file declares another.
void CheckSequencesAgainst(const SourceCatalogue& catalogue,
                           const std::vector<SourceSequence>& sequences,
                           std::vector<PageProblem>& problems);

// What an item opens, by the first letter of its name: a menu (lower case)
// or a page sequence (upper case).
bool OpensMenu(const SourceItem& item);

// The menu named name, or none.
const SourceMenu* MenuNamed(const SourceCatalogue& catalogue, const std::string& name);

// The sequences that the items open, in the catalogue's order.
std::vector<std::string> CatalogueSequences(const SourceCatalogue& catalogue);

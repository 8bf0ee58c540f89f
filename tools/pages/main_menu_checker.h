// The rules of the main menu's texts: each fits its cells of the bottom row
// and the grid font draws it; the set of files holds them once.
#pragma once

#include <vector>

#include "tools/pages/page_source.h"

void CheckMainMenuLayout(const SourceMainMenu& menu, std::vector<PageProblem>& problems);

// Exactly one file of the set is a main-menu file.
void CheckMainMenuCatalogue(const std::vector<SourceMainMenu>& menus,
                            std::vector<PageProblem>& problems);

// The rules of the main menu's texts: each fits its cells of the bottom row
// and the grid font draws it.
#pragma once

#include <vector>

#include "issue/pages/page_source.h"

void CheckMainMenuLayout(const SourceMainMenu& menu, std::vector<PageProblem>& problems);

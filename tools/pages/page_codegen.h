// Turns checked page sequences and main menu texts into C++ source that
// defines the program's PageSequence objects (declared in app/page_model.h)
// and main menu texts (declared in app/main_menu_texts.h).
#pragma once

#include <string>
#include <vector>

#include "tools/pages/page_source.h"

// The sequences must have passed the checks: every menu, title and ending
// is present.
std::string GeneratePageCode(const std::vector<SourceSequence>& sequences);

// The definitions of the main menu's texts, to follow GeneratePageCode's
// source; the menu must have passed the checks.
std::string GenerateMainMenuCode(const SourceMainMenu& menu);

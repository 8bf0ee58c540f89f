// Turns the checked catalogue, page sequences and main menu texts into C++
// source that defines the program's menus and sequences (declared in
// app/catalogue.h) and the main menu's texts (app/main_menu_texts.h).
#pragma once

#include <string>
#include <vector>

#include "issue/pages/page_source.h"

// Everything must have passed the checks: every item opens a menu or a
// sequence of the set, every title and ending is present.
std::string GenerateCode(const SourceCatalogue& catalogue,
                         const std::vector<SourceSequence>& sequences,
                         const SourceMainMenu& mainMenu);

// The sequence's lines and screens, in an unnamed namespace's body.
std::string GenerateSequenceCode(const SourceSequence& sequence);

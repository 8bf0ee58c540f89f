// The main menu's own texts on its bottom row, generated from the page text
// app/pages/main_menu.txt.
#pragma once

#include <string_view>

// The built-in issue's, unless an issue read at run time replaced them.
extern std::string_view IssueDate;   // row 20, columns 1-14
extern std::string_view CreditLine;  // row 20, columns 21-40

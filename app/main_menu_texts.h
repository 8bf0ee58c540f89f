// The main menu's own texts on its bottom row, generated from the page text
// app/pages/main_menu.txt.
#pragma once

#include <string_view>

extern const std::string_view IssueDate;   // row 20, columns 1-14
extern const std::string_view CreditLine;  // row 20, columns 21-40

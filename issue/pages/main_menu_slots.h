// The main menu's texts: the keyword of each in the main-menu file, where the
// parsed file keeps it, the variable the program reads it from (declared in
// app/main_menu_texts.h), and the cells of the bottom row it may fill.
#pragma once

#include <array>

#include "app/layout.h"
#include "issue/pages/page_source.h"

struct MainMenuSlot {
    const char* keyword;
    SourceMenuText SourceMainMenu::*text;
    const char* variable;
    const GridSlot& cells;
};

inline constexpr std::array<MainMenuSlot, 2> kMainMenuSlots = {{
    {"date", &SourceMainMenu::date, "IssueDate", kIssueDateSlot},
    {"credit", &SourceMainMenu::credit, "CreditLine", kCreditLineSlot},
}};

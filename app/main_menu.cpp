#include "app/main_menu.h"

#include "app/catalogue.h"
#include "app/furniture.h"
#include "app/main_menu_texts.h"
#include "app/menu_items.h"
#include "app/navigation.h"
#include "app/page_runner.h"
#include "app/reader_place.h"
#include "app/sub_menus.h"
#include "mouse/mouse.h"
#include "screen/screen.h"
#include "text/grid_font.h"

namespace {

void DrawSlot(const GridSlot& slot, std::string_view text) {
    DrawGridText(slot.row, slot.column, slot.colour, 0, text);
}

void DrawMainMenu() {
    DrawMenuLabels(TheMainMenu.items);
    DrawSlot(kCreditLineSlot, CreditLine);
    DrawSlot(kIssueDateSlot, IssueDate);
    DrawPageHeader(TheMainMenu.titleX, kTitleY, TheMainMenu.title, 0);
    DrawSlot(kSubtitleSlot, kSubtitle);
    PointerHome();
    if (FirstShow) ShowMouse();
    ChoiceMade = false;
    DrawExitButton();
    // The first display was drawn under a black DAC.
    if (FirstShow) FadeIn();
    FirstShow = false;
}

// A sub-menu returns with nothing chosen and the pointer at home; after a
// sequence (the greetings page) the main menu resets the same itself.
void OpenItem(const MenuItem& item) {
    ClearScreen();
    PointerHome();
    if (item.menu != nullptr) {
        RunSubMenu(*item.menu);
        return;
    }
    RunPageSequence(*item.sequence);
    PointerHome();
    MenuChoice = 0;
    ChoiceMade = false;
    LastKey = kKeyNothing;
}

}  // namespace

void MainMenu() {
    for (;;) {
        DrawMainMenu();
        PollMenu(TheMainMenu, EscapeRule::AfterFirstPass);
        if (MenuChoice < kChoiceLeave) {
            PlaceItemOpened(MenuChoice - 1);
            OpenItem(TheMainMenu.items[MenuChoice - 1]);
            PlaceItemLeft();
        }
        if (MenuChoice == kChoiceLeave) return;
        ClearScreen();
    }
}

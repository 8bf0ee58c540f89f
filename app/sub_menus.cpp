/*
 * Loops over one sub-menu: it redraws the menu, polls for a choice with Escape leaving at once,
 * and opens the chosen item's sequence with the item recorded in the reader's place around it.
 */
#include "app/sub_menus.h"

#include "app/furniture.h"
#include "app/menu_items.h"
#include "app/navigation.h"
#include "app/reader_place.h"
#include "mouse/mouse.h"
#include "screen/screen.h"

namespace {

void DrawSubMenu(const Menu& menu) {
    ClearScreen();
    DrawMenuLabels(menu.items);
    DrawPageHeader(menu.titleX, kTitleY, menu.title, 0);
    // On every display, though the pointer is already shown.
    ShowMouse();
    ChoiceMade = false;
}

}  // namespace

void RunSubMenu(const Menu& menu) {
    for (;;) {
        DrawSubMenu(menu);
        PollMenu(menu, EscapeRule::AtOnce);
        if (MenuChoice == kChoiceLeave) {
            PointerHome();
            MenuChoice = 0;
            ChoiceMade = false;
            return;
        }
        // Choices 1..4 become item indexes 0..3.
        PlaceItemOpened(MenuChoice - 1);
        OpenSequence(*menu.items[MenuChoice - 1].sequence);
        PlaceItemLeft();
    }
}

#include "app/main_menu.h"

#include <array>

#include "app/main_menu_texts.h"
#include "app/menu_items.h"
#include "app/navigation.h"
#include "app/page_runner.h"
#include "app/sub_menus.h"
#include "mouse/mouse.h"
#include "dos/console.h"
#include "screen/screen.h"
#include "text/grid_font.h"

namespace {

constexpr std::array kMainItems = {
    MenuItem{"RELEASES", 5, 70, {12, 71, 262, 80}},
    MenuItem{"DISTRO SITES", 5, 90, {12, 91, 358, 100}},
    MenuItem{"INFOS", 5, 110, {12, 111, 166, 120}},
    MenuItem{"GREETINGS", 5, 130, {10, 130, 292, 140}},
};
enum MainItem : std::int16_t { kReleases = 1, kDistro, kInfos, kGreetings };

constexpr int kExitRow = 3;
constexpr int kExitColumn = 1;

void DrawMainMenu() {
    DrawMenuLabels(kMainItems);
    DrawGridText(20, 21, 14, 0, CreditLine);
    DrawGridText(20, 1, 39, 0, IssueDate);
    DrawPageHeader(60, 1, "QUARNEL TEAM", 0);
    DrawGridText(5, 14, 39, 0, "NEWS MAGAZINE");
    PointerHome();
    if (FirstShow) ShowMouse();
    ChoiceMade = false;
    DrawButton(kExitRow, kExitColumn, "EXIT", ExitButton);
    // The first display was drawn under a black DAC.
    if (FirstShow) FadeIn();
    FirstShow = false;
}

// The header leaves LastKey at '$' and every pass sets '*', so an Escape
// read in the first pass after a drawing (the key that ended the title or
// the greetings page) is ignored.
void PollMainMenu() {
    while (!ChoiceMade) {
        if (MouseButtonDown()) {
            if (const std::int16_t choice = ChooseByPointer(kMainItems); choice != 0) {
                MenuChoice = choice;
                ChoiceMade = true;
            }
        }
        DrawButton(kExitRow, kExitColumn, "EXIT", ExitButton);
        if (KeyPressed() && ReadKey() == kKeyEscape && LastKey != kKeyNothing) {
            ChoiceMade = true;
            MenuChoice = kChoiceLeave;
        }
        LastKey = kKeyIdle;
    }
}

void OpenItem(std::int16_t item) {
    ClearScreen();
    PointerHome();
    switch (item) {
    case kReleases: ReleasesMenu(); break;
    case kDistro: DistroMenu(); break;
    case kInfos: InfosMenu(); break;
    case kGreetings:
        RunPageSequence(GreetingsPage);
        PointerHome();
        MenuChoice = 0;
        ChoiceMade = false;
        LastKey = kKeyNothing;
        break;
    default: break;
    }
}

}  // namespace

void MainMenu() {
    for (;;) {
        DrawMainMenu();
        PollMainMenu();
        if (MenuChoice < kChoiceLeave) OpenItem(MenuChoice);
        if (MenuChoice == kChoiceLeave) return;
        ClearScreen();
    }
}

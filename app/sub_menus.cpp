#include "app/sub_menus.h"

#include <array>

#include "app/menu_items.h"
#include "app/navigation.h"
#include "mouse/mouse.h"
#include "dos/console.h"
#include "screen/screen.h"

namespace {

struct SubMenu {
    std::string_view title;
    int titleX;
    std::span<const MenuItem> items;
    std::span<const PageSequence* const> sequences;  // one per item
};

constexpr std::array kInfosItems = {
    MenuItem{"MEMBERS", 5, 70, {12, 71, 262, 80}},
    MenuItem{"CONTACT QRN", 5, 90, {12, 91, 358, 100}},
    MenuItem{"LEGAL", 5, 110, {12, 111, 166, 120}},
    MenuItem{"FANS CLUB", 5, 130, {10, 130, 292, 140}},
};
constexpr std::array<const PageSequence*, 4> kInfosSequences = {&MembersPages, &ContactPages, &LegalPages,
                                                                  &FansClubPage};

constexpr std::array kDistroItems = {
    MenuItem{"BBS", 1, 70, {0, 71, 262, 80}},
    MenuItem{"INTERNET FTPs", 1, 90, {0, 91, 358, 100}},
    MenuItem{"SOUND DISTRO CHANNEL", 1, 110, {0, 111, 640, 120}},
};
constexpr std::array<const PageSequence*, 3> kDistroSequences = {&BbsPages, &FtpPages, &SdcPage};

constexpr std::array kReleasesItems = {
    MenuItem{"PROGRAMS", 5, 70, {12, 71, 262, 80}},
    MenuItem{"TRACKS 1994", 5, 90, {12, 91, 358, 100}},
    MenuItem{"TRACKS 1995", 5, 110, {12, 111, 358, 120}},
    MenuItem{"NEWEST RELEASES", 5, 130, {10, 130, 292, 140}},
};
constexpr std::array<const PageSequence*, 4> kReleasesSequences = {&ProgramsPage, &Tracks1994Pages,
                                                                     &Tracks1995Pages, &NewReleasesPage};

constexpr int kExitRow = 3;
constexpr int kExitColumn = 1;

// One display of the menu, polled until a choice is made. Unlike the main
// menu it obeys Escape from the first pass on and leaves LastKey alone.
void ShowAndPoll(const SubMenu& menu) {
    ClearScreen();
    DrawMenuLabels(menu.items);
    DrawPageHeader(menu.titleX, 1, menu.title, 0);
    ShowMouse();
    ChoiceMade = false;
    while (!ChoiceMade) {
        if (MouseButtonDown()) {
            if (const std::int16_t choice = ChooseByPointer(menu.items); choice != 0) {
                MenuChoice = choice;
                ChoiceMade = true;
            }
        }
        DrawButton(kExitRow, kExitColumn, "EXIT", ExitButton);
        if (KeyPressed() && ReadKey() == kKeyEscape) {
            ChoiceMade = true;
            MenuChoice = kChoiceLeave;
        }
    }
}

void RunSubMenu(const SubMenu& menu) {
    for (;;) {
        ShowAndPoll(menu);
        if (MenuChoice == kChoiceLeave) {
            PointerHome();
            MenuChoice = 0;
            ChoiceMade = false;
            return;
        }
        OpenSequence(*menu.sequences[MenuChoice - 1]);
    }
}

}  // namespace

void InfosMenu() { RunSubMenu({"INFOS :", 100, kInfosItems, kInfosSequences}); }
void DistroMenu() { RunSubMenu({"DISTRO SITES :", 60, kDistroItems, kDistroSequences}); }
void ReleasesMenu() { RunSubMenu({"RELEASES :", 90, kReleasesItems, kReleasesSequences}); }

/*
 * Navigation state shared across menus and pages; NavigationStartup restores each starting value.
 */
#include "app/navigation.h"

std::uint8_t LastKey = kKeyIdle;
std::int16_t MenuChoice = 0;
bool ChoiceMade = false;
bool FirstShow = true;

void NavigationStartup() {
    LastKey = kKeyIdle;
    MenuChoice = 0;
    ChoiceMade = false;
    FirstShow = true;
}

// The navigation state through which menus, pages and waits hand keys and
// choices to each other.
#pragma once

#include <cstdint>

// '$': nothing since the screen was drawn; '*': idle (after an EXIT wait:
// the key that ended it is still waiting); 13: advance; 27: Escape read.
extern std::uint8_t LastKey;
// 0 none, 1..4 a menu item, 5 leave.
extern std::int16_t MenuChoice;
extern bool ChoiceMade;
// True until the main menu has been shown once.
extern bool FirstShow;

inline constexpr std::uint8_t kKeyNothing = '$';
inline constexpr std::uint8_t kKeyIdle = '*';
inline constexpr std::uint8_t kKeyAdvance = 13;
inline constexpr std::uint8_t kKeyEscape = 27;
inline constexpr std::int16_t kChoiceLeave = 5;

void NavigationStartup();

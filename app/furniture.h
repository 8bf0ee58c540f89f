// What every menu and page shares: the page header with its fan of lines,
// the NEXT, EXIT and MENU buttons that light up under the pointer, and the
// waits on those buttons.
#pragma once

#include <string_view>

#include "app/layout.h"

inline constexpr int LitColour = 74;      // draws palette index 100
inline constexpr int ButtonColour = 140;  // draws palette index 144

inline constexpr HitRect NextButton = kNextExitPlace.rect;
inline constexpr HitRect ExitButton = kNextExitPlace.rect;
inline constexpr HitRect MenuButton = kMenuPlace.rect;

enum class ButtonWait { Next = 1, Exit = 2 };
enum class NextMenuResult { Next, Menu };

void PointerHome();
bool PointerIn(const HitRect& rect);
bool ClickedIn(const HitRect& rect);

// clear: 1 clears the screen first; any other value draws over it.
void DrawPageHeader(int x, int y, std::string_view title, int clear);
void DrawButton(int row, int column, std::string_view text, const HitRect& rect);
// The EXIT button of every menu and of the last screen of a sequence.
void DrawExitButton();
void WaitForButton(ButtonWait kind);
void PollNextMenu();
NextMenuResult WaitNextMenu();

// What every menu and page shares: the page header with its fan of lines,
// the NEXT, EXIT and MENU buttons that light up under the pointer, and the
// waits on those buttons.
#pragma once

#include <cstdint>
#include <string_view>

// A hit rectangle in mouse coordinates, as MouseInRect takes it: it holds
// x1 <= x <= x2 - 1 and y1 <= y <= y2 - 1.
struct HitRect {
    std::uint16_t x1, y1, x2, y2;
};

inline constexpr int LitColour = 74;      // draws palette index 100
inline constexpr int ButtonColour = 140;  // draws palette index 144

// Outside every button and item, so a button still held from the last
// click chooses nothing on a new screen.
inline constexpr std::uint16_t kPointerHomeX = 1;
inline constexpr std::uint16_t kPointerHomeY = 1;

// NEXT and EXIT share one place and one rectangle.
inline constexpr HitRect NextButton{0, 19, 64, 27};
inline constexpr HitRect ExitButton{0, 19, 64, 27};
inline constexpr HitRect MenuButton{560, 188, 639, 198};

enum class ButtonWait { Next = 1, Exit = 2 };
enum class NextMenuResult { Next, Menu };

void PointerHome();
bool PointerIn(const HitRect& rect);
bool ClickedIn(const HitRect& rect);

// clear: 1 clears the screen first; any other value draws over it.
void DrawPageHeader(int x, int y, std::string_view title, int clear);
void DrawButton(int row, int column, std::string_view text, const HitRect& rect);
void WaitForButton(ButtonWait kind);
void PollNextMenu();
NextMenuResult WaitNextMenu();

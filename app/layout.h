// Where things stand on the screen: the text grid, the buttons, the page
// header's fan and title, the main menu's own texts. The program draws by
// these numbers and the page compiler checks the page texts against them.
#pragma once

#include <cstdint>
#include <string_view>

// The text grid (kGridColumns by kGridRows cells) is the grid font's.
#include "text/grid_font.h"

// A hit rectangle in mouse coordinates (x 0..639, two units a pixel across;
// y 0..199), as MouseInRect takes it: it holds x1 <= x <= x2 - 1 and
// y1 <= y <= y2 - 1.
struct HitRect {
    std::uint16_t x1, y1, x2, y2;
};

// A button: a four-letter grid-font word and its hit rectangle.
struct ButtonPlace {
    int row, column;
    HitRect rect;
};
inline constexpr int kButtonWordLength = 4;  // NEXT, EXIT, MENU
// NEXT and EXIT share one place and one rectangle; a screen shows one.
inline constexpr ButtonPlace kNextExitPlace{3, 1, {0, 19, 64, 27}};
inline constexpr ButtonPlace kMenuPlace{20, 36, {560, 188, 639, 198}};

// Outside every button and item, so a button still held from the last
// click chooses nothing on a new screen.
inline constexpr std::uint16_t kPointerHomeX = 1;
inline constexpr std::uint16_t kPointerHomeY = 1;

// The page header: every title is drawn at y 1, over a fan of thirty lines
// k = 30..59 from (42, k / 50) to (319, k) in palette colour k + 30.
inline constexpr int kTitleY = 1;
inline constexpr int kFanApexX = 42;
inline constexpr int kFanRightX = 319;
inline constexpr int kFanFirstLine = 30;
inline constexpr int kFanLastLine = 59;
constexpr int FanLineTopY(int k) { return k / 50; }
constexpr int FanLineColour(int k) { return k + 30; }

// A grid-font text of the main menu: where it starts, how many cells it may
// fill and its colour code.
struct GridSlot {
    int row, column, length, colour;
};
inline constexpr GridSlot kIssueDateSlot{20, 1, 14, 39};
inline constexpr GridSlot kCreditLineSlot{20, 21, 20, 14};
inline constexpr GridSlot kSubtitleSlot{5, 14, 13, 39};
inline constexpr std::string_view kSubtitle = "NEWS MAGAZINE";

// The 8 x 8 grid font for body text and button words, drawn on a grid of
// 40 columns by 20 rows of 8 x 10 cells.
#pragma once

#include <cstdint>
#include <string_view>

// Styles of DrawGridText; any other value draws nothing.
inline constexpr int kGridTransparent = 0;  // ink only
inline constexpr int kGridInverse = 1;      // ink (1 - k) mod 256, background 1
inline constexpr int kGridSolid = 2;        // ink, background 0

// row 1..20 and column 1..40 lie on the screen; the i-th character (from 0)
// takes the cell at x = (column + i - 1) x 8, y = (row - 1) x 10. Ink is
// drawn in palette index (colour x colour) mod 256.
void DrawGridText(int row, int column, int colour, int style, std::string_view text);

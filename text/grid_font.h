// The 8 x 8 grid font for body text and button words, drawn on a grid of
// 40 columns by 20 rows of 8 x 10 cells.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The text grid: 40 columns by 20 rows of 8 x 10-pixel cells, counted from
// 1; a grid glyph inks the top 8 x 8 pixels of its cell.
inline constexpr int kGridColumns = 40;
inline constexpr int kGridRows = 20;
inline constexpr int kGridCellWidth = 8;
inline constexpr int kGridCellHeight = 10;
inline constexpr int kGridGlyphHeight = 8;

// A glyph's eight rows, top row first; bit 7 is the left pixel.
using GridGlyphRows = std::array<std::uint8_t, kGridGlyphHeight>;

// Styles of DrawGridText; any other value draws nothing.
inline constexpr int kGridTransparent = 0;  // ink only
inline constexpr int kGridInverse = 1;      // ink (1 - k) mod 256, background 1
inline constexpr int kGridSolid = 2;        // ink, background 0

// row 1..20 and column 1..40 lie on the screen; the i-th character (from 0)
// takes the cell at x = (column + i - 1) x 8, y = (row - 1) x 10. Ink is
// drawn in palette index (colour x colour) mod 256.
void DrawGridText(int row, int column, int colour, int style, std::string_view text);

// The glyph the font draws for a code, or nullptr when it has none (the
// code then draws nothing).
const GridGlyphRows* GridGlyphOf(std::uint8_t code);

/*
 * Draws text in a fixed 8 x 8 font onto the 40 x 20 cell grid of the screen. DrawGridText turns a
 * 1-based row and column into a pixel origin and hands each character to DrawGridChar.
 * DrawGridChar looks up the character's eight rows with GridGlyphOf and passes each row to
 * DrawGridRow, which decides pixel by pixel, by style, what to write through PutGridPixel. The
 * only data is the constant kGridFont table, so calls can come in any order.
 */
#include "text/grid_font.h"

#include <algorithm>
#include <array>

#include "screen/screen.h"

namespace {

// One table entry: the character code and its eight rows. GridGlyphOf matches on code, so the
// table's order does not matter for lookup; if a code appeared twice, the first entry would win.
struct GridGlyph {
    std::uint8_t code;
    GridGlyphRows rows;
};

// The grid font's fixed definition: every code that has a glyph. "0" and
// "O" share a pattern; 152 is "y" with a diaeresis in code page 437.
constexpr std::array<GridGlyph, 82> kGridFont{{
    {' ', {0, 0, 0, 0, 0, 0, 0, 0}},
    {'!', {12, 12, 12, 12, 12, 0, 12, 0}},
    {'#', {18, 18, 127, 18, 18, 127, 18, 18}},
    {'&', {24, 36, 24, 41, 70, 70, 57, 0}},
    {'\'', {12, 12, 24, 0, 0, 0, 0, 0}},
    {'(', {8, 16, 32, 32, 32, 16, 8, 0}},
    {')', {8, 4, 2, 2, 2, 4, 8, 0}},
    {'*', {0, 34, 20, 127, 20, 34, 0, 0}},
    {'+', {0, 12, 12, 62, 12, 12, 0, 0}},
    {',', {0, 0, 0, 0, 0, 12, 12, 24}},
    {'-', {0, 0, 0, 62, 0, 0, 0, 0}},
    {'.', {0, 0, 0, 0, 0, 0, 12, 0}},
    {'/', {1, 2, 4, 8, 16, 32, 64, 128}},
    {'0', {28, 54, 99, 99, 99, 54, 28, 0}},
    {'1', {12, 28, 60, 12, 12, 12, 63, 0}},
    {'2', {62, 99, 115, 6, 12, 49, 127, 0}},
    {'3', {127, 70, 12, 30, 3, 99, 62, 0}},
    {'4', {6, 14, 30, 54, 127, 6, 15, 0}},
    {'5', {127, 96, 126, 99, 3, 99, 62, 0}},
    {'6', {14, 24, 48, 126, 99, 99, 62, 0}},
    {'7', {127, 70, 12, 24, 24, 24, 24, 0}},
    {'8', {62, 99, 99, 62, 99, 99, 62, 0}},
    {'9', {62, 99, 99, 63, 6, 12, 56, 0}},
    {':', {0, 0, 12, 0, 0, 12, 0, 0}},
    {'=', {0, 0, 62, 0, 62, 0, 0, 0}},
    {'?', {62, 99, 115, 6, 12, 0, 12, 0}},
    {'@', {60, 66, 153, 165, 165, 158, 64, 60}},
    {'A', {28, 55, 99, 99, 127, 51, 123, 0}},
    {'B', {126, 99, 99, 126, 99, 99, 126, 0}},
    {'C', {30, 51, 96, 96, 96, 51, 30, 0}},
    {'D', {108, 118, 99, 99, 99, 118, 108, 0}},
    {'E', {127, 49, 48, 62, 48, 49, 127, 0}},
    {'F', {127, 49, 48, 62, 48, 48, 112, 0}},
    {'G', {30, 51, 96, 111, 99, 51, 30, 0}},
    {'H', {99, 99, 99, 127, 99, 99, 99, 0}},
    {'I', {63, 12, 12, 12, 12, 12, 63, 0}},
    {'J', {127, 70, 6, 6, 6, 102, 60, 0}},
    {'K', {99, 102, 108, 120, 108, 102, 99, 0}},
    {'L', {112, 96, 96, 96, 96, 97, 127, 0}},
    {'M', {99, 119, 127, 107, 99, 99, 99, 0}},
    {'N', {99, 115, 123, 111, 103, 99, 99, 0}},
    {'O', {28, 54, 99, 99, 99, 54, 28, 0}},
    {'P', {110, 115, 99, 99, 126, 96, 96, 0}},
    {'Q', {28, 54, 99, 99, 107, 54, 29, 0}},
    {'R', {110, 115, 99, 99, 126, 102, 99, 0}},
    {'S', {62, 99, 96, 62, 3, 99, 62, 0}},
    {'T', {127, 89, 24, 24, 24, 24, 24, 0}},
    {'U', {115, 51, 99, 99, 99, 99, 62, 0}},
    {'V', {115, 51, 99, 99, 102, 60, 24, 0}},
    {'W', {118, 51, 99, 99, 107, 107, 54, 0}},
    {'X', {119, 99, 54, 28, 54, 99, 119, 0}},
    {'Y', {119, 99, 54, 28, 24, 24, 24, 0}},
    {'Z', {127, 67, 6, 12, 24, 49, 127, 0}},
    {'\\', {128, 64, 32, 16, 8, 4, 2, 1}},
    {'_', {0, 0, 0, 0, 0, 0, 0, 127}},
    {'a', {0, 0, 61, 103, 99, 103, 59, 0}},
    {'b', {96, 96, 110, 115, 99, 115, 110, 0}},
    {'c', {0, 0, 62, 99, 96, 99, 62, 0}},
    {'d', {56, 12, 62, 103, 99, 99, 62, 0}},
    {'e', {0, 0, 62, 99, 127, 96, 63, 0}},
    {'f', {54, 59, 48, 48, 124, 48, 48, 96}},
    {'g', {0, 0, 62, 99, 96, 103, 62, 6}},
    {'h', {96, 96, 110, 115, 99, 102, 111, 0}},
    {'i', {6, 0, 28, 12, 12, 12, 28, 0}},
    {'j', {6, 0, 28, 12, 12, 12, 76, 56}},
    {'k', {96, 96, 102, 108, 120, 108, 103, 0}},
    {'l', {24, 24, 24, 24, 24, 26, 30, 0}},
    {'m', {0, 0, 86, 127, 107, 99, 102, 0}},
    {'n', {0, 0, 110, 115, 99, 102, 111, 0}},
    {'o', {0, 0, 62, 99, 99, 99, 62, 0}},
    {'p', {0, 0, 110, 115, 99, 115, 110, 96}},
    {'q', {0, 0, 59, 103, 99, 103, 59, 3}},
    {'r', {0, 0, 116, 115, 99, 126, 99, 0}},
    {'s', {0, 0, 30, 48, 30, 71, 62, 0}},
    {'t', {12, 24, 126, 48, 48, 50, 28, 0}},
    {'u', {0, 0, 123, 51, 99, 103, 59, 0}},
    {'v', {0, 0, 118, 51, 99, 102, 60, 0}},
    {'w', {0, 0, 118, 99, 107, 62, 20, 0}},
    {'x', {0, 0, 119, 54, 28, 54, 119, 0}},
    {'y', {0, 0, 118, 51, 27, 14, 76, 56}},
    {'z', {0, 0, 127, 70, 12, 57, 127, 0}},
    {152, {118, 0, 118, 51, 27, 14, 76, 56}},
}};

// Only the low byte reaches PutPixel: a product of 25 passes unchanged, while 20 x 20 = 400
// becomes 144.
void PutGridPixel(int x, int y, int colour) { PutPixel(x, y, colour & 0xFF); }

// Each bit becomes v = bit x k (16-bit), and the ink is v x k again: so a
// set bit draws (k x k) mod 256 and style 0 draws nothing for k <= 0.
void DrawGridRow(int x, int y, std::uint8_t bits, std::int16_t colour, int style) {
    // The mask 0x80 >> column tests bit 7 for column 0 and bit 0 for column 7, so the row's
    // leftmost pixel lands at x.
    for (int column = 0; column < 8; ++column) {
        const bool set = (bits & (0x80 >> column)) != 0;
        const std::int16_t v = set ? colour : std::int16_t{0};
        switch (style) {
            case kGridTransparent:
                // Clear bits write nothing and leave what is already on the screen; a colour of 3
                // inks the set bits in index 9.
                if (v > 0) PutGridPixel(x + column, y, v * colour);
                break;
            case kGridInverse:
                // All eight pixels are written: a clear bit gives index 1, and a set bit with
                // colour 3 gives 1 - 3 = -2, kept as 254.
                PutGridPixel(x + column, y, 1 - v);
                break;
            case kGridSolid:
                // Clear bits give 0 x colour = 0, so the whole 8-pixel span is overwritten.
                PutGridPixel(x + column, y, v * colour);
                break;
            default:
                break;
        }
    }
}

// A code without a glyph returns before drawing. Rows go to y through y + 7, leaving the last two
// pixel lines of the 10-pixel cell as they were.
void DrawGridChar(int x, int y, std::uint8_t ch, std::int16_t colour, int style) {
    const GridGlyphRows* glyph = GridGlyphOf(ch);
    if (glyph == nullptr) return;
    for (int row = 0; row < kGridGlyphHeight; ++row) DrawGridRow(x, y + row, (*glyph)[row], colour, style);
}

}  // namespace

void DrawGridText(int row, int column, int colour, int style, std::string_view text) {
    // The colour code is a 16-bit value; wider arguments keep their low bits.
    const auto code = static_cast<std::int16_t>(colour);
    // Row 1 starts at y = 0 and row 20 at y = 190.
    const int y = (row - 1) * kGridCellHeight;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Every character takes the next cell, even one with no glyph, which leaves its cell
        // untouched; column 1 with i = 0 gives x = 0, and column 40 gives x = 312.
        const int x = (column + static_cast<int>(i) - 1) * kGridCellWidth;
        // The byte goes through uint8_t so that a code above 127, such as 152, is looked up as
        // itself and not as a negative char.
        DrawGridChar(x, y, static_cast<std::uint8_t>(text[i]), code, style);
    }
}

// Linear search over the 82 entries; a code not in the table returns nullptr.
const GridGlyphRows* GridGlyphOf(std::uint8_t code) {
    const auto found = std::find_if(kGridFont.begin(), kGridFont.end(),
                                    [code](const GridGlyph& glyph) { return glyph.code == code; });
    return found == kGridFont.end() ? nullptr : &found->rows;
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/test_support.h"
#include "text/grid_font.h"

namespace {

constexpr std::uint8_t kUntouched = 77;

// A screen filled with a colour that no case draws, so that every written
// pixel shows, the hidden bytes after the screen included.
struct FilledMachine : TestMachine {
    FilledMachine() { std::fill_n(machine.FrameBuffer(), kFrameBufferSize, kUntouched); }
};

using Pixels = std::set<std::pair<int, int>>;

Pixels Written(const TestMachine& t) {
    Pixels written;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (t.Pixel(x, y) != kUntouched) written.insert({x, y});
        }
    }
    return written;
}

Pixels Box(int x1, int y1, int x2, int y2) {
    Pixels box;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) box.insert({x, y});
    }
    return box;
}

// The cell at row 1, column 1 in style 2 is rewritten entirely exactly when
// the code has a glyph, so this finds the font's character set.
TEST(GridFontTest, HasGlyphsForExactlyItsEightyTwoCodes) {
    std::set<int> expected;
    for (int code = 32; code <= 126; ++code) expected.insert(code);
    for (const char missing : std::string("\"$%;<>[]^`{|}~")) expected.erase(missing);
    expected.insert(152);
    ASSERT_EQ(expected.size(), 82u);

    std::set<int> found;
    for (int code = 0; code < 256; ++code) {
        FilledMachine t;
        DrawGridText(1, 1, 3, kGridSolid, std::string(1, static_cast<char>(code)));
        const Pixels written = Written(t);
        if (!written.empty()) {
            found.insert(code);
            EXPECT_EQ(written, Box(0, 0, 7, 7)) << "code " << code;
        }
    }
    EXPECT_EQ(found, expected);
}

struct GlyphCase {
    const char* name;
    std::string text;
    Pixels ink;
};

void PrintTo(const GlyphCase& c, std::ostream* out) { *out << c.name; }

Pixels Diagonal(bool rising) {
    Pixels ink;
    for (int r = 0; r < 8; ++r) ink.insert({rising ? 7 - r : r, r});
    return ink;
}

const GlyphCase kGlyphCases[] = {
    // "/" from the bottom-left to the top-right pixel, backslash the other way.
    {"Slash", "/", Diagonal(true)},
    {"Backslash", "\\", Diagonal(false)},
    {"FullStop", ".", {{4, 6}, {5, 6}}},
    {"Underscore", "_", {{1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}}},
};

class GridGlyphTest : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(GridGlyphTest, SetBitsAreInkWithBitSevenOnTheLeft) {
    FilledMachine t;
    DrawGridText(1, 1, 1, kGridTransparent, GetParam().text);
    const Pixels ink = Written(t);
    for (const auto& pixel : ink) EXPECT_EQ(t.Pixel(pixel.first, pixel.second), 1);
    EXPECT_EQ(ink, GetParam().ink);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridGlyphTest, ::testing::ValuesIn(kGlyphCases));

TEST(GridFontTest, ZeroAndCapitalOShareOnePattern) {
    FilledMachine t;
    DrawGridText(1, 1, 1, kGridSolid, "0O");
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) ASSERT_EQ(t.Pixel(x, y), t.Pixel(x + 8, y));
    }
}

// 152 is "y" with its two dots (118) in the first row.
TEST(GridFontTest, YWithDiaeresisIsYWithDotsOnTop) {
    FilledMachine t;
    DrawGridText(1, 1, 1, kGridTransparent, std::string("y") + static_cast<char>(152));
    Pixels dots;
    for (int x = 8; x < 16; ++x) {
        if (t.Pixel(x, 0) == 1) dots.insert({x - 8, 0});
        ASSERT_EQ(t.Pixel(x - 8, 0), kUntouched);
    }
    EXPECT_EQ(dots, (Pixels{{1, 0}, {2, 0}, {3, 0}, {5, 0}, {6, 0}}));
    for (int y = 1; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) ASSERT_EQ(t.Pixel(x, y), t.Pixel(x + 8, y)) << x << ", " << y;
    }
}

struct PlacementCase {
    int row, column;
    std::string text;
    int x1, y1, x2, y2;  // the box that the ink fills out
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << "row" << c.row << "_column" << c.column;
}

class GridPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(GridPlacementTest, TextTakesItsCellsAndNeverTheTwoRowsBelow) {
    const PlacementCase& c = GetParam();
    FilledMachine t;
    DrawGridText(c.row, c.column, 74, kGridSolid, c.text);
    EXPECT_EQ(Written(t), Box(c.x1, c.y1, c.x2, c.y2));
}

INSTANTIATE_TEST_SUITE_P(Cases, GridPlacementTest,
                         ::testing::Values(PlacementCase{3, 1, "NEXT", 0, 20, 31, 27},
                                           PlacementCase{20, 36, "MENU", 280, 190, 311, 197},
                                           PlacementCase{1, 1, std::string(40, 'W'), 0, 0, 319, 7},
                                           PlacementCase{7, 10, "A B", 72, 60, 95, 67}));

TEST(GridFontTest, ButtonColoursDrawIndexes100And144) {
    for (const auto& [code, index] : {std::pair{74, 100}, std::pair{140, 144}}) {
        FilledMachine t;
        DrawGridText(3, 1, code, kGridTransparent, "NEXT");
        for (const auto& pixel : Written(t)) {
            ASSERT_EQ(t.Pixel(pixel.first, pixel.second), index) << "code " << code;
        }
    }
}

// Ink of code k is (k x k) mod 256, for every code the program uses and for
// codes that collide; style 0 draws nothing for k <= 0.
struct ColourCase {
    int code;
    int transparent;  // ink in style 0, or -1 for none
    int inverse;      // ink in style 1 (background 1)
    int solid;        // ink in style 2 (background 0)
};

void PrintTo(const ColourCase& c, std::ostream* out) {
    *out << (c.code < 0 ? "minus" : "code") << (c.code < 0 ? -c.code : c.code);
}

const ColourCase kColourCases[] = {
    {1, 1, 0, 1},       {3, 9, 254, 9},      {5, 25, 252, 25},   {7, 49, 250, 49},
    {8, 64, 249, 64},   {9, 81, 248, 81},    {14, 196, 243, 196}, {15, 225, 242, 225},
    {18, 68, 239, 68},  {21, 185, 236, 185}, {27, 217, 230, 217}, {35, 201, 222, 201},
    {39, 241, 218, 241}, {74, 100, 183, 100}, {100, 16, 157, 16}, {120, 64, 137, 64},
    {121, 49, 136, 49}, {122, 36, 135, 36},  {124, 16, 133, 16},  {125, 9, 132, 9},
    {127, 1, 130, 1},   {129, 1, 128, 1},    {140, 144, 117, 144},
    // Zero and negative codes: nothing in style 0, the square in style 2.
    {0, -1, 1, 0},      {-3, -1, 4, 9},      {-1, -1, 2, 1},
    // 16 x 16 = 256 draws index 0; a wider argument keeps its low 16 bits.
    {16, 0, 241, 0},    {65536 + 3, 9, 254, 9}, {-32768, -1, 1, 0},
};

class GridColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(GridColourTest, InkAndBackgroundOfEachStyle) {
    const ColourCase& c = GetParam();
    const Pixels ink = {{1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}};  // "_"
    struct Expected {
        int style, ink, background;
    };
    for (const Expected& e : {Expected{kGridTransparent, c.transparent, -1},
                              Expected{kGridInverse, c.inverse, 1},
                              Expected{kGridSolid, c.solid, 0}}) {
        SCOPED_TRACE(testing::Message() << "style " << e.style);
        FilledMachine t;
        DrawGridText(1, 1, c.code, e.style, "_");
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int want = ink.count({x, y}) != 0 ? e.ink : e.background;
                ASSERT_EQ(t.Pixel(x, y), want < 0 ? kUntouched : want) << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GridColourTest, ::testing::ValuesIn(kColourCases));

// A space is a glyph without ink; a code without a glyph draws in no style.
struct StyleCase {
    int style;
    char ch;
    int cell;  // what the whole 8 x 8 cell holds afterwards
};

void PrintTo(const StyleCase& c, std::ostream* out) {
    *out << "style" << c.style << "_code" << int(static_cast<std::uint8_t>(c.ch));
}

class GridStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(GridStyleTest, BlankAndMissingGlyphs) {
    const StyleCase& c = GetParam();
    FilledMachine t;
    DrawGridText(2, 3, 9, c.style, std::string(1, c.ch));
    const Pixels cell = Box(16, 10, 23, 17);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(t.Pixel(x, y), cell.count({x, y}) != 0 ? c.cell : kUntouched)
                << x << ", " << y;
        }
    }
}

constexpr char kDegree = static_cast<char>(248);

INSTANTIATE_TEST_SUITE_P(
    Cases, GridStyleTest,
    ::testing::Values(StyleCase{0, ' ', kUntouched}, StyleCase{1, ' ', 1}, StyleCase{2, ' ', 0},
                      StyleCase{3, ' ', kUntouched}, StyleCase{-1, ' ', kUntouched},
                      StyleCase{3, 'A', kUntouched}, StyleCase{0, kDegree, kUntouched},
                      StyleCase{1, kDegree, kUntouched}, StyleCase{2, kDegree, kUntouched},
                      StyleCase{2, '"', kUntouched}));

TEST(GridFontTest, CharactersAfterAMissingGlyphKeepTheirColumns) {
    FilledMachine t;
    DrawGridText(4, 2, 1, kGridSolid, std::string("A") + kDegree + "B");
    EXPECT_EQ(Written(t), []() {
        Pixels both = Box(8, 30, 15, 37);
        both.merge(Box(24, 30, 31, 37));
        return both;
    }());
}

TEST(GridFontTest, EmptyTextDrawsNothing) {
    FilledMachine t;
    DrawGridText(1, 1, 9, kGridSolid, "");
    EXPECT_TRUE(Written(t).empty());
}

// Cells beyond the 40 x 20 grid, or before it, show nothing: no wrap into
// the next or previous line and nothing past the end of the frame buffer.
TEST(GridFontTest, CellsOffTheGridWriteNothing) {
    const std::pair<int, int> cells[] = {{1, 41}, {5, 0},  {5, -3},     {21, 1},
                                         {0, 10}, {-4, 2}, {200, 200}, {7, 1000}};
    for (const auto& [row, column] : cells) {
        FilledMachine t;
        DrawGridText(row, column, 9, kGridSolid, "X");
        const std::uint8_t* video = t.machine.Video();
        EXPECT_TRUE(std::all_of(video, video + kFrameBufferSize,
                                [](std::uint8_t p) { return p == kUntouched; }))
            << "row " << row << ", column " << column;
    }
}

// One page line has 41 characters ending in a space: column 41 is off the
// screen and, in style 0, the space would not draw anyway.
TEST(GridFontTest, FortyFirstColumnSpaceDrawsNothingOutsideTheLine) {
    FilledMachine t;
    DrawGridText(2, 1, 1, kGridTransparent, std::string(40, '-') + " ");
    for (const auto& pixel : Written(t)) {
        EXPECT_EQ(pixel.second, 13) << pixel.first;  // the "-" row of line 2
    }
}

}  // namespace

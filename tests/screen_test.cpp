/*
 * Checks the 320 by 200 drawing, fade, palette and mode calls against a TestMachine's video
 * memory, DAC, frame counter and mode. Each test builds a fresh TestMachine. The drawing calls
 * take no machine, so each test reads their effect back from the TestMachine it created. Inked
 * gathers the visible pixels of colour 7, so the line tests can compare exact pixel sets. The
 * bytes from 64000 to 65536 are read separately through Video() to catch writes past the visible
 * rows.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "assets/resources.h"
#include "screen/screen.h"
#include "tests/test_support.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// The pixels of colour 7 on a cleared screen.
Pixels Inked(const TestMachine& t) {
    Pixels inked;
    // Only the visible 320 by 200 area is scanned. A stray write past it goes unseen here, so the
    // clipping tests read all 65536 bytes directly.
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (t.Pixel(x, y) == 7) inked.insert({x, y});
        }
    }
    return inked;
}

// The ends of one line and the full set of pixels it must ink. An empty set means nothing may be
// drawn.
struct LineCase {
    int x1, y1, x2, y2;
    Pixels expected;
};

// Names the case by its ends, e.g. from_3_0_to_0_3.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << "from_" << c.x1 << "_" << c.y1 << "_to_" << c.x2 << "_" << c.y2;
}

class DrawLineTest : public ::testing::TestWithParam<LineCase> {};

// Each case is drawn both ways round, each time on a fresh machine, so the pixels chosen must not
// depend on which end comes first. For example, 0,0 to 3,3 must ink 0,0, 0,1, 1,2 and 2,3 from
// either end.
TEST_P(DrawLineTest, WritesExactlyThesePixelsFromEitherEnd) {
    const LineCase& c = GetParam();
    for (bool reversed : {false, true}) {
        TestMachine t;
        if (reversed) {
            DrawLine(c.x2, c.y2, c.x1, c.y1, 7);
        } else {
            DrawLine(c.x1, c.y1, c.x2, c.y2, 7);
        }
        EXPECT_EQ(Inked(t), c.expected) << (reversed ? "reversed" : "as given");
    }
}

// The diagonal cases pin the rounding. From 0,0 to 4,2 the row steps at x 3, and from 0,0 to 6,2
// the rows run 0,0,0,1,1,1,2. The last four cases each put one end just past an edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawLineTest,
    ::testing::Values(
        LineCase{3, 0, 0, 3, {{3, 0}, {3, 1}, {2, 2}, {1, 3}}},
        LineCase{0, 0, 3, 3, {{0, 0}, {0, 1}, {1, 2}, {2, 3}}},
        LineCase{0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
        LineCase{0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 2}}},
        LineCase{0, 0, 2, 5, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 5}}},
        LineCase{5, 5, 5, 5, {{5, 5}}},
        LineCase{9, 2, 9, 5, {{9, 2}, {9, 3}, {9, 4}, {9, 5}}},
        LineCase{4, 8, 1, 8, {{1, 8}, {2, 8}, {3, 8}, {4, 8}}},
        // Any end off the screen: nothing at all, not even the visible part.
        LineCase{0, 0, 320, 5, {}}, LineCase{0, 0, 10, 200, {}}, LineCase{-1, 0, 10, 10, {}},
        LineCase{10, 10, 10, -3, {}}));

// The line from 42,0 to 319,30 spans 278 columns and must have one pixel in each. The first x on
// rows 1 and 30, 48 and 316, fix where the row steps fall.
TEST(DrawLine, FirstLineOfTheHeaderFan) {
    TestMachine t;
    DrawLine(42, 0, 319, 30, 7);
    const Pixels inked = Inked(t);
    EXPECT_EQ(inked.size(), 278u);
    std::set<int> columns;
    int firstOnRow1 = -1, firstOnRow30 = -1;
    for (auto [x, y] : inked) {
        columns.insert(x);
        if (y == 1 && (firstOnRow1 < 0 || x < firstOnRow1)) firstOnRow1 = x;
        if (y == 30 && (firstOnRow30 < 0 || x < firstOnRow30)) firstOnRow30 = x;
    }
    EXPECT_EQ(columns.size(), 278u);  // one pixel in every column 42..319
    EXPECT_EQ(*columns.begin(), 42);
    EXPECT_EQ(firstOnRow1, 48);
    EXPECT_EQ(firstOnRow30, 316);
    EXPECT_TRUE(inked.count({319, 30}));
}

// Every mix of even and odd ends, given either way round, must ink x1 through x2 inclusive on row
// 3 and nothing else. A one-pixel line at row 0 ends the test.
TEST(HorizLine, WritesBothEndsAndNothingBeside) {
    for (int x1 : {10, 11}) {
        for (int x2 : {20, 21}) {
            for (bool swap : {false, true}) {
                TestMachine t;
                if (swap) {
                    HorizLine(x2, x1, 3, 7);
                } else {
                    HorizLine(x1, x2, 3, 7);
                }
                Pixels expected;
                for (int x = x1; x <= x2; ++x) expected.insert({x, 3});
                EXPECT_EQ(Inked(t), expected) << x1 << ".." << x2;
            }
        }
    }
    TestMachine t;
    HorizLine(6, 6, 0, 7);
    EXPECT_EQ(Inked(t), (Pixels{{6, 0}}));
}

// Every call lies off the screen by its row or its column. All 65536 bytes must stay zero, the
// tail past 64000 included, so nothing may wrap into memory.
TEST(Drawing, NothingLandsOutsideTheScreen) {
    TestMachine t;
    PutPixel(-1, 0, 7);
    PutPixel(320, 0, 7);
    PutPixel(0, 200, 7);
    PutPixel(5, -1, 7);
    HorizLine(-50, 400, 250, 7);
    VertLine(400, -5, 300, 7);
    for (int i = 0; i < 65536; ++i) ASSERT_EQ(t.machine.Video()[i], 0) << i;
}

// Filling with 0xAB first makes any byte that ClearScreen skips show as non-zero.
TEST(ClearScreen, ZeroesAllOfVideoMemory) {
    TestMachine t;
    std::fill(t.machine.FrameBuffer(), t.machine.FrameBuffer() + 65536, 0xAB);
    ClearScreen();
    for (int i = 0; i < 65536; ++i) ASSERT_EQ(t.machine.Video()[i], 0) << i;
}

// The title is 164 columns wide, so placed at x 78 it covers 78 to 241. Row y is read from
// TitlePicture at 4 + y * 164, past its first 4 bytes. Everything else, including bytes past
// 64000, must keep the 0xEE fill.
TEST(PutImage, TitleCoversItsColumnsAndNothingElse) {
    TestMachine t;
    std::fill(t.machine.FrameBuffer(), t.machine.FrameBuffer() + 65536, 0xEE);
    LoadTitlePicture();
    PutImage(78, 0, PictureBuffer.data());
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const bool inside = x >= 78 && x <= 241;
            const std::uint8_t expected = inside ? TitlePicture[4 + y * 164 + (x - 78)] : 0xEE;
            ASSERT_EQ(t.Pixel(x, y), expected) << x << "," << y;
        }
    }
    for (int i = 64000; i < 65536; ++i) ASSERT_EQ(t.machine.Video()[i], 0xEE);
}

// At 318,199 only the first two pixels of the image's first row (1 and 2) land on screen. At -2,-1
// only the last pixel (6) lands, at 0,0. Nothing may spill past byte 64000.
TEST(PutImage, ClipsAtTheScreenEdges) {
    TestMachine t;
    const std::vector<std::uint8_t> image = {2, 0, 1, 0, 1, 2, 3, 4, 5, 6};  // 3 x 2
    PutImage(318, 199, image.data());
    PutImage(-2, -1, image.data());
    EXPECT_EQ(t.Pixel(318, 199), 1);
    EXPECT_EQ(t.Pixel(319, 199), 2);
    EXPECT_EQ(t.Pixel(0, 0), 6);
    for (int i = 64000; i < 65536; ++i) ASSERT_EQ(t.machine.Video()[i], 0);
}

// ThePalette holds i mod 64, so component 15, colour 5's red, aims at 15. Setting that DAC red to
// 63 first checks that FadeIn leaves a component already above its target. The fade must take 64
// frames and leave every other component equal to ThePalette.
TEST(Fades, FadeInReachesThePaletteAndKeepsHigherComponents) {
    TestMachine t;
    for (int i = 0; i < 768; ++i) ThePalette[i] = static_cast<std::uint8_t>(i % 64);
    BlackoutDac();
    SetDacColour(5, 63, 0, 0);  // red above its target (15) stays
    const long before = t.machine.Frames();
    FadeIn();
    EXPECT_EQ(t.machine.Frames() - before, 64);
    const auto dac = t.machine.Dac();
    for (int i = 0; i < 768; ++i) {
        if (i == 15) continue;
        ASSERT_EQ(dac[i], ThePalette[i]) << i;
    }
    EXPECT_EQ(dac[15], 63);
}

// The second round fades from the black the first one left, and it must still take 64 frames.
// ThePalette must come through both rounds unchanged.
TEST(Fades, FadeOutEndsBlackInSixtyFourFramesEvenFromBlack) {
    TestMachine t;
    ThePalette.fill(40);
    const Palette kept = ThePalette;
    for (int i = 0; i < 256; ++i) SetDacColour(i, 63, 20, 1);
    for (int round = 0; round < 2; ++round) {
        const long before = t.machine.Frames();
        FadeOut();
        EXPECT_EQ(t.machine.Frames() - before, 64);
        for (std::uint8_t c : t.machine.Dac()) ASSERT_EQ(c, 0);
    }
    EXPECT_EQ(ThePalette, kept);
}

// LoadTitlePalette must write the DAC and leave the display unblanked. LoadMenuPalette must only
// fill ThePalette, leaving the title colours in the DAC.
TEST(Palettes, TitlePaletteLoadsTheDacMenuPaletteDoesNot) {
    TestMachine t;
    LoadTitlePalette();
    EXPECT_FALSE(t.machine.Blanked());
    const auto dac = t.machine.Dac();
    for (int i = 0; i < 768; ++i) ASSERT_EQ(dac[i], TitlePalette[i]);
    LoadMenuPalette();
    EXPECT_EQ(t.machine.Dac(), dac);
    for (int i = 0; i < 768; ++i) ASSERT_EQ(ThePalette[i], MenuPalette[i]);
}

// Starting from text mode, LeaveMode13 must return to text mode after EnterMode13.
TEST(VideoMode, EnterAndLeaveRestoreTheStartMode) {
    TestMachine t;
    t.machine.SetVideoMode(kTextMode);
    EnterMode13();
    EXPECT_EQ(t.machine.GetVideoMode(), kMode13);
    LeaveMode13();
    EXPECT_EQ(t.machine.GetVideoMode(), kTextMode);
}

}  // namespace

/*
 * Checks page furniture drawn on a test machine: DrawPageHeader's fan of lines and DrawButton's
 * label, read back pixel by pixel from the 320 by 200 frame buffer, along with where the header
 * leaves the pointer and the last key.
 */
#include <gtest/gtest.h>

#include "app/furniture.h"
#include "app/navigation.h"
#include "tests/test_support.h"

namespace {

TEST(PageHeader, FanOfThirtyLinesLaterOnTop) {
    TestMachine t;
    t.machine.MovePointer(300, 100);
    // The pointer starts away from (1, 1), so its move home can be seen.
    DrawPageHeader(60, 1, "", 1);
    // Every line ends on the right edge at y = k in colour k + 30.
    for (int k = 30; k <= 59; ++k) EXPECT_EQ(t.Pixel(319, k), k + 30) << k;
    // Lines 30..49 start at (42, 0), 50..59 at (42, 1): the last one wins.
    EXPECT_EQ(t.Pixel(42, 0), 79);
    EXPECT_EQ(t.Pixel(42, 1), 89);
    // Outside the fan nothing may be drawn; inside it a pixel is either zero, in the gaps between
    // lines, or one of the fan's colours 60 to 89.
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int p = t.Pixel(x, y);
            const bool inFan = x >= 42 && y <= 59;
            if (!inFan) {
                ASSERT_EQ(p, 0) << x << "," << y;
            } else if (p != 0) {
                ASSERT_TRUE(p >= 60 && p <= 89) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(t.machine.Mouse().X(), 1);  // the pointer went home
    EXPECT_EQ(t.machine.Mouse().Y(), 1);
    // Drawing the header leaves no key pending.
    EXPECT_EQ(LastKey, kKeyNothing);
}

TEST(PageHeader, ClearFlagOtherThanOneDrawsOver) {
    TestMachine t;
    // The bottom row is beyond the fan, so this pixel shows whether the screen was cleared first.
    t.machine.FrameBuffer()[199 * 320] = 5;
    DrawPageHeader(60, 1, "", 0);
    EXPECT_EQ(t.Pixel(0, 199), 5);
    DrawPageHeader(60, 1, "", 1);
    EXPECT_EQ(t.Pixel(0, 199), 0);
}

struct ButtonCase {
    const char* text;
    int row, column;
    HitRect rect;
    int pointerX, pointerY;
    int expectedColour;
    int left, top;  // the text's pixels: 32 x 8 from here
};

// Names the case by its button and where the pointer is, e.g. NEXT_at_10_20.
void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.text << "_at_" << c.pointerX << "_" << c.pointerY;
}

class ButtonTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonTest, LightsOnlyUnderThePointer) {
    const ButtonCase& c = GetParam();
    TestMachine t;
    t.machine.MovePointer(c.pointerX, c.pointerY);
    DrawButton(c.row, c.column, c.text, c.rect);
    int ink = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (t.Pixel(x, y) == 0) continue;
            ++ink;
            ASSERT_EQ(t.Pixel(x, y), c.expectedColour) << x << "," << y;
            ASSERT_TRUE(x >= c.left && x < c.left + 32 && y >= c.top && y < c.top + 8) << x << "," << y;
        }
    }
    // Without ink the loop above would pass on a button that drew nothing.
    EXPECT_GT(ink, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonTest,
    ::testing::Values(ButtonCase{"NEXT", 3, 1, NextButton, 10, 20, 100, 0, 20},
                      ButtonCase{"NEXT", 3, 1, NextButton, 64, 20, 144, 0, 20},
                      ButtonCase{"EXIT", 3, 1, ExitButton, 0, 19, 100, 0, 20},
                      ButtonCase{"EXIT", 3, 1, ExitButton, 1, 1, 144, 0, 20},
                      ButtonCase{"MENU", 20, 36, MenuButton, 600, 190, 100, 280, 190},
                      ButtonCase{"MENU", 20, 36, MenuButton, 639, 190, 144, 280, 190}));

}  // namespace

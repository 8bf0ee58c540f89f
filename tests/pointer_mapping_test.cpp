#include <gtest/gtest.h>

#include "backends/host/pointer_mapping.h"
#include "dos/platform.h"

namespace {

TEST(PointerMapping, PictureKeepsFourToThreeCentredInAnyWindow) {
    struct Case {
        int width, height;
        PictureRect expected;
    };
    const Case cases[] = {
        {960, 720, {0, 0, 960, 720}},   {1280, 720, {160, 0, 960, 720}},
        {960, 1000, {0, 140, 960, 720}}, {641, 481, {0, 0, 641, 481}},
        {1000, 333, {278, 0, 444, 333}}, {321, 1, {160, 0, 1, 1}},
        {0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const PictureRect picture = FitPicture(c.width, c.height);
        EXPECT_EQ(picture.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(picture.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_EQ(picture.w, c.expected.w) << c.width << "x" << c.height;
        EXPECT_EQ(picture.h, c.expected.h) << c.width << "x" << c.height;
    }
}

TEST(PointerMapping, WindowPositionsMapThroughPixelCentresAndClampAtTheEdges) {
    struct Case {
        int windowWidth, windowHeight, x, y;
        int mouseX, mouseY;
    };
    const Case cases[] = {
        // 3 window pixels a column, 3.6 a row.
        {960, 720, 0, 0, 0, 0},        {960, 720, 2, 3, 0, 0},
        {960, 720, 3, 4, 2, 1},        {960, 720, 959, 719, 638, 199},
        {960, 720, 480, 360, 320, 100},
        // Letterboxed: the borders clamp to the picture's edges.
        {1280, 720, 100, 50, 0, 14},   {1280, 720, 160, 0, 0, 0},
        {1280, 720, 1119, 719, 638, 199}, {1280, 720, 1120, 700, 638, 194},
        {960, 1000, 10, 139, 6, 0},    {960, 1000, 10, 860, 6, 199},
        // Odd sizes, where pixels are not all the same width.
        {641, 481, 640, 480, 638, 199}, {641, 481, 1, 1, 0, 0},
        {641, 481, 2, 3, 2, 1},
        // Far outside the window (pointer captured while a button is held).
        {800, 600, -5000, -5000, 0, 0}, {800, 600, 5000, 5000, 638, 199},
    };
    for (const Case& c : cases) {
        const MousePosition mouse = WindowToMouse(c.x, c.y, FitPicture(c.windowWidth, c.windowHeight));
        EXPECT_EQ(mouse.x, c.mouseX) << c.windowWidth << "x" << c.windowHeight << " at " << c.x << "," << c.y;
        EXPECT_EQ(mouse.y, c.mouseY) << c.windowWidth << "x" << c.windowHeight << " at " << c.x << "," << c.y;
    }
}

// Warping the system pointer to the driver's position must land on the
// pixel the driver holds, or the pointer's next move would jump.
TEST(PointerMapping, EveryScreenPixelSurvivesTheTripToTheWindowAndBack) {
    const int sizes[][2] = {{960, 720}, {1280, 720}, {641, 481}, {1000, 333}, {1921, 1080}, {333, 1000}};
    for (const auto& size : sizes) {
        const PictureRect picture = FitPicture(size[0], size[1]);
        for (int row = 0; row < kScreenHeight; ++row) {
            for (int column = 0; column < kScreenWidth; ++column) {
                // Odd x lies in the same pixel as the even x before it.
                for (int mouseX : {2 * column, 2 * column + 1}) {
                    const MousePosition window = MouseToWindow(mouseX, row, picture);
                    const MousePosition back = WindowToMouse(window.x, window.y, picture);
                    ASSERT_EQ(back.x, 2 * column) << size[0] << "x" << size[1] << " x " << mouseX;
                    ASSERT_EQ(back.y, row) << size[0] << "x" << size[1] << " y " << row;
                }
            }
        }
    }
}

TEST(PointerMapping, WindowOpensThreeTimesLargeWhenTheScreenAllows) {
    struct Case {
        int usableWidth, usableHeight, scale;
    };
    const Case cases[] = {{1920, 1080, 3}, {1280, 1024, 3}, {960, 720, 3}, {1024, 700, 2},
                          {640, 480, 2},   {639, 480, 1},   {200, 100, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(InitialWindowScale(c.usableWidth, c.usableHeight), c.scale) << c.usableWidth << "x" << c.usableHeight;
    }
}

}  // namespace

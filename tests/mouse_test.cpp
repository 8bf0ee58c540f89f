/*
 * Tests the program's mouse calls against a TestMachine and how a break ends the program. The
 * fixture starts the console before the mouse, as the program does, and reads the machine's
 * pointer and buttons back after each call. The break tests instead hand a body to Replay, which
 * runs it under a script and reports the console text, exit code, speaker-off count, pointer
 * visibility and snapshots.
 */
#include <gtest/gtest.h>

#include "mouse/mouse.h"
#include "dos/console.h"
#include "backends/headless/replay.h"
#include "dos/runtime.h"
#include "screen/screen.h"
#include "tests/test_support.h"

namespace {

// Start-up as the program does it, with the machine made current.
struct MouseFixture : ::testing::Test {
    TestMachine t;
    void SetUp() override {
        ConsoleStartup();
        MouseStartup();
    }
};

TEST_F(MouseFixture, SetMousePosClampsToTheTextScreenLimits) {
    struct Case {
        std::uint16_t x, y;
        int expectedX, expectedY;
    };
    // Positions are in text cells and clamp to 0..79 and 0..24; 65535 ends at column 79 rather
    // than wrapping to a small value.
    for (const Case& c : {Case{1, 1, 1, 1}, Case{600, 150, 79, 24}, Case{65535, 0, 79, 0}, Case{79, 24, 79, 24}}) {
        SetMousePos(c.x, c.y);
        EXPECT_EQ(t.machine.Mouse().X(), c.expectedX) << c.x;
        EXPECT_EQ(t.machine.Mouse().Y(), c.expectedY) << c.y;
    }
}

// Pointer positions here are in pixels; the rectangle keeps its left and top edges but not its
// right and bottom, so with corners 560,188 and 639,198, in either order, x 560..638 and y
// 188..197 are inside.
TEST_F(MouseFixture, RectangleHoldsItsLeftAndTopEdgesOnly) {
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{560, 188, true},  {638, 197, true},  {639, 197, false},
                          {600, 198, false}, {559, 190, false}, {600, 187, false}};
    for (const Case& c : cases) {
        t.machine.MovePointer(c.x, c.y);
        EXPECT_EQ(MouseInRect(560, 188, 639, 198), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(MouseInRect(639, 198, 560, 188), c.inside) << "corners exchanged " << c.x << "," << c.y;
    }
}

// Left and right are both 5, so the rectangle has no width and even x 5 is outside.
TEST_F(MouseFixture, EmptyRectangleHoldsNothing) {
    for (int x : {0, 1, 5, 6}) {
        t.machine.MovePointer(x, 5);
        EXPECT_FALSE(MouseInRect(5, 1, 5, 100)) << x;
    }
}

TEST_F(MouseFixture, ButtonDownMeansTheLeftButton) {
    struct Case {
        std::uint8_t buttons;
        bool down;
    };
    // Only bit 0 counts: 1, 3 and 7 are down, while 2, 4 and 6 are not.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{3, true}, Case{7, true}, Case{2, false}, Case{4, false}, Case{6, false}}) {
        t.machine.SetButtons(c.buttons);
        EXPECT_EQ(MouseButtonDown(), c.down) << int(c.buttons);
    }
}

TEST_F(MouseFixture, ShowMouseShowsThePointerAfterTheResetHidIt) {
    // MouseStartup leaves the pointer hidden until ShowMouse.
    EXPECT_FALSE(t.machine.Mouse().PointerVisible());
    ShowMouse();
    EXPECT_TRUE(t.machine.Mouse().PointerVisible());
}

// A body that only polls the pointer, as a menu's wait does.
void PollForever() {
    ConsoleStartup();
    MouseStartup();
    EnterMode13();
    for (;;) {
        MouseButtonDown();
        SetMousePos(1, 1);
        MouseInRect(0, 19, 64, 27);
    }
}

// Parses under the name "test"; a parse error fails the test, but the commands are still returned.
std::vector<ScriptCommand> Script(const std::string& text) {
    ParsedScript parsed = ParseScript(text, "test");
    EXPECT_EQ(parsed.error, "");
    return parsed.commands;
}

// A break while the body only polls the mouse prints "Break" over the mode 13 picture, then "^C",
// and ends with kBreakExitCode.
TEST(BreakHandling, BreakAtAHitTestEndsWith255OverThePicture) {
    const ReplayResult result = Replay(Script("break\n"), {}, PollForever);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, kBreakExitCode);
    EXPECT_EQ(result.console, "Break\n^C\n");
    EXPECT_EQ(result.speakerOffCount, 2);  // the break check and the exit procedure
    EXPECT_FALSE(result.pointerVisible);   // the exit procedure reset the driver
}

TEST(BreakHandling, SecondBreakChangesNothing) {
    // The second break adds no second message.
    const ReplayResult result = Replay(Script("break\nbreak\n"), {}, PollForever);
    EXPECT_EQ(result.exitCode, kBreakExitCode);
    EXPECT_EQ(result.console, "Break\n^C\n");
}

TEST(BreakHandling, BreakTextIsDrawnTopLeftInModeThirteen) {
    ReplayOptions options;
    const ReplayResult result = Replay(Script("break\nsnap after\n"), options, PollForever);
    ASSERT_EQ(result.snapshots.size(), 1u);
    const auto& fb = result.snapshots[0].frameBuffer;
    // Counts non-zero bytes in an 8x8 cell of the 320-wide snapshot: the five columns of "Break"
    // on the top text row, "^" and "C" on the next, and column 6 blank.
    auto inkInCell = [&](int column, int row) {
        int ink = 0;
        for (int y = row * 8; y < row * 8 + 8; ++y) {
            for (int x = column * 8; x < column * 8 + 8; ++x) ink += fb[y * 320 + x] != 0;
        }
        return ink;
    };
    for (int column = 0; column < 5; ++column) EXPECT_GT(inkInCell(column, 0), 0) << "Break " << column;
    EXPECT_GT(inkInCell(0, 1), 0);  // ^
    EXPECT_GT(inkInCell(1, 1), 0);  // C
    EXPECT_EQ(inkInCell(6, 0), 0);
}

TEST(BreakHandling, KeyReadActsOnTheBreakToo) {
    // Through a key read the break prints only "^C", and the speaker is turned off once instead of
    // twice.
    const ReplayResult result = Replay(Script("break\n"), {}, [] {
        ConsoleStartup();
        MouseStartup();
        for (;;) {
            if (KeyPressed()) ReadKey();
        }
    });
    EXPECT_EQ(result.exitCode, kBreakExitCode);
    EXPECT_EQ(result.console, "^C\n");
    EXPECT_EQ(result.speakerOffCount, 1);  // only the exit procedure
}

// A read with no key waiting waits; a break that comes meanwhile ends the
// program before the read returns the code the break left in the buffer.
TEST(BreakHandling, BreakWhileAKeyReadWaitsEndsTheProgram) {
    const ReplayResult result = Replay(Script("break\n"), {}, [] {
        ConsoleStartup();
        ReadKey();
    });
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, kBreakExitCode);
    EXPECT_EQ(result.console, "^C\n");
}

// The message and exit code are in the exit-code table; here what the
// early end leaves out.
TEST(NoMouse, EndsBeforeModeThirteenAndWithoutTheExitProcedure) {
    const ReplayResult result = RunMagazine("", false);
    // No frames and no speaker-off: the program stops before drawing anything.
    EXPECT_EQ(result.frames, 0);
    EXPECT_EQ(result.speakerOffCount, 0);  // no exit procedure was linked
}

}  // namespace

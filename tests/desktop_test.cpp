/*
 * Tests the pieces the desktop backend is built from, then the backend itself in an invisible SDL
 * window. FitPicture and the pointer mapping place the 320 by 200 picture at 4:3 inside any window
 * and convert between window pixels and the mouse driver's coordinates. MapKeyPress and
 * MapTypedText turn SDL key and text events into PC keystrokes. RetracePacer, PollThrottle and
 * ButtonLatch are driven with fake clocks and direct calls, so their timing rules can be checked
 * exactly, and ComposePicture turns video memory and the DAC into 32-bit pixels. The DesktopRun
 * tests push SDL events and read them back through ThePlatform, as the program would.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "mouse/mouse.h"
#include "dos/console.h"
#include "pc/button_latch.h"
#include "pc/code_page_437.h"
#include "backends/desktop/desktop_run.h"
#include "backends/desktop/key_mapping.h"
#include "backends/desktop/picture.h"
#include "pc/pointer_mapping.h"
#include "pc/poll_throttle.h"
#include "pc/retrace_pacer.h"
#include "backends/desktop/video_driver.h"
#include "pc/mouse_driver.h"
#include "dos/runtime.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Duration = std::chrono::nanoseconds;

// --- Picture placement and the pointer ---------------------------------

TEST(DesktopPointer, PictureKeepsFourToThreeCentredInAnyWindow) {
    // Each case is a window size and the rectangle the picture must fill: left, top, width and
    // height.
    struct Case {
        int width, height;
        PictureRect expected;
    };
    // Worked cases: 1280x720 is held by its height, giving 720 × 4 / 3 = 960 wide with (1280 −
    // 960) / 2 = 160 on each side; 1000x333 gives 444 wide at (1000 − 444) / 2 = 278; 641x481 is
    // kept whole because 481 × 4 / 3 rounds down to 641; even an empty window gets a 1x1 picture.
    const Case cases[] = {
        {960, 720, {0, 0, 960, 720}},   {1280, 720, {160, 0, 960, 720}},
        {960, 1000, {0, 140, 960, 720}}, {641, 481, {0, 0, 641, 481}},
        {1000, 333, {278, 0, 444, 333}}, {321, 1, {160, 0, 1, 1}},
        {0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        // Each field is checked on its own and tagged with the window size, so a failure shows
        // which case and which edge.
        const PictureRect picture = FitPicture(c.width, c.height);
        EXPECT_EQ(picture.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(picture.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_EQ(picture.w, c.expected.w) << c.width << "x" << c.height;
        EXPECT_EQ(picture.h, c.expected.h) << c.width << "x" << c.height;
    }
}

TEST(DesktopPointer, WindowPositionsMapThroughPixelCentresAndClampAtTheEdges) {
    struct Case {
        int windowWidth, windowHeight, x, y;
        int mouseX, mouseY;
    };
    // The expected values follow from taking each window pixel at its centre: window row 50 in a
    // 720-high picture is 50.5 × 200 / 720 = 14.03, row 14, while row 3 is 3.5 × 200 / 720 = 0.97,
    // row 0. Driver x is twice the column, so window column 3 gives 3.5 / 3 = 1.17, column 1, x 2.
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
        // The picture comes from FitPicture here too, so letterboxed windows are measured from the
        // picture's edge, not the window's.
        const MousePosition mouse = WindowToMouse(c.x, c.y, FitPicture(c.windowWidth, c.windowHeight));
        EXPECT_EQ(mouse.x, c.mouseX) << c.windowWidth << "x" << c.windowHeight << " at " << c.x << "," << c.y;
        EXPECT_EQ(mouse.y, c.mouseY) << c.windowWidth << "x" << c.windowHeight << " at " << c.x << "," << c.y;
    }
}

// Warping the system pointer to the driver's position must land on the
// pixel the driver holds, or the pointer's next move would jump.
TEST(DesktopPointer, EveryScreenPixelSurvivesTheTripToTheWindowAndBack) {
    // Wide, tall and odd sizes, so pixels of uneven width and both kinds of border are covered.
    const int sizes[][2] = {{960, 720}, {1280, 720}, {641, 481}, {1000, 333}, {1921, 1080}, {333, 1000}};
    for (const auto& size : sizes) {
        const PictureRect picture = FitPicture(size[0], size[1]);
        for (int row = 0; row < kScreenHeight; ++row) {
            for (int column = 0; column < kScreenWidth; ++column) {
                // Odd x lies in the same pixel as the even x before it.
                for (int mouseX : {2 * column, 2 * column + 1}) {
                    // The odd and the even x of one column must both reach a window point that
                    // maps back to the even x, because the driver keeps two x values in each
                    // screen pixel.
                    const MousePosition window = MouseToWindow(mouseX, row, picture);
                    const MousePosition back = WindowToMouse(window.x, window.y, picture);
                    ASSERT_EQ(back.x, 2 * column) << size[0] << "x" << size[1] << " x " << mouseX;
                    ASSERT_EQ(back.y, row) << size[0] << "x" << size[1] << " y " << row;
                }
            }
        }
    }
}

TEST(DesktopPointer, WindowOpensThreeTimesLargeWhenTheScreenAllows) {
    struct Case {
        int usableWidth, usableHeight, scale;
    };
    // A window at scale s is 320s by 240s, so 960x720 is exactly enough for 3; 1024x700 is 20 rows
    // short of 720 and gets 2; 639x480 is one column short of 640 and gets 1; 200x100 is too small
    // for any scale and still gets 1.
    const Case cases[] = {{1920, 1080, 3}, {1280, 1024, 3}, {960, 720, 3}, {1024, 700, 2},
                          {640, 480, 2},   {639, 480, 1},   {200, 100, 1}};
    for (const Case& c : cases) {
        // Each case is tagged with its size, so a failure shows which screen gave which scale.
        EXPECT_EQ(InitialWindowScale(c.usableWidth, c.usableHeight), c.scale) << c.usableWidth << "x" << c.usableHeight;
    }
}

// --- Keys ---------------------------------------------------------------

TEST(DesktopKeys, KeyPressesGiveThePcKeystrokes) {
    using Kind = KeyAction::Kind;
    // A key event as SDL gives it and the action expected; ascii and scan matter only for
    // keystrokes.
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        std::uint16_t modifiers;
        Kind kind;
        std::uint8_t ascii, scan;
    };
    // Ctrl with a letter gives the letter's place in the alphabet as ascii (A 1, C 3, Z 26), with
    // either Ctrl and whatever Shift does; the keypad's 8 and period give the same scan codes as
    // Up and Delete while Num Lock is off.
    const Case cases[] = {
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, Kind::kKeystroke, 13, 28},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, Kind::kKeystroke, 13, 28},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, Kind::kKeystroke, 27, 1},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, Kind::kKeystroke, 8, 14},
        {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, Kind::kKeystroke, 9, 15},
        {SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, Kind::kKeystroke, 0, 72},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, Kind::kKeystroke, 0, 80},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, Kind::kKeystroke, 0, 75},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, Kind::kKeystroke, 0, 77},
        {SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, Kind::kKeystroke, 0, 71},
        {SDL_SCANCODE_END, SDLK_END, KMOD_NONE, Kind::kKeystroke, 0, 79},
        {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, Kind::kKeystroke, 0, 73},
        {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, Kind::kKeystroke, 0, 81},
        {SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, Kind::kKeystroke, 0, 82},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, Kind::kKeystroke, 0, 83},
        {SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, Kind::kKeystroke, 0, 59},
        {SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, Kind::kKeystroke, 0, 68},
        {SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, Kind::kKeystroke, 0, 134},
        {SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, Kind::kKeystroke, 1, 30},
        {SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL, Kind::kKeystroke, 3, 46},
        {SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, Kind::kKeystroke, 26, 44},
        // Keypad digits move the cursor only while Num Lock is off.
        {SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, Kind::kKeystroke, 0, 72},
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE, Kind::kKeystroke, 0, 83},
        {SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, Kind::kNothing, 0, 0},
        // Character keys type text instead; modifiers alone give nothing.
        {SDL_SCANCODE_A, SDLK_a, KMOD_NONE, Kind::kNothing, 0, 0},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_LSHIFT, Kind::kNothing, 0, 0},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, Kind::kNothing, 0, 0},
        {SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL | KMOD_LALT, Kind::kNothing, 0, 0},
        {SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, Kind::kNothing, 0, 0},
        // The window's own keys and Ctrl+Break never reach the buffer.
        {SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, Kind::kBreak, 0, 0},
        {SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_RCTRL | KMOD_NUM, Kind::kBreak, 0, 0},
        {SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, Kind::kToggleFullscreen, 0, 0},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, Kind::kToggleFullscreen, 0, 0},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT, Kind::kToggleFullscreen, 0, 0},
    };
    for (const Case& c : cases) {
        const KeyAction action = MapKeyPress(c.scancode, c.keycode, c.modifiers);
        // The message names the scancode and the modifier bits, so a failing case can be found in
        // the table.
        const std::string name = SDL_GetScancodeName(c.scancode) + std::string(" mods ") + std::to_string(c.modifiers);
        EXPECT_EQ(action.kind, c.kind) << name;
        // Only keystrokes carry ascii and scan values; the other kinds are judged by kind alone.
        if (c.kind != Kind::kKeystroke) continue;
        EXPECT_EQ(action.key.ascii, c.ascii) << name;
        EXPECT_EQ(action.key.scan, c.scan) << name;
    }
}

TEST(DesktopKeys, TypedTextBecomesCodePage437Keystrokes) {
    struct Case {
        const char* utf8;
        std::uint16_t modifiers;
        std::vector<std::uint8_t> expected;
    };
    // Each UTF-8 string must give one byte for each character that has one and nothing for the
    // rest; with either Alt held, typed text gives no keystrokes.
    const Case cases[] = {
        {"a", KMOD_NONE, {'a'}},
        {"A~ ", KMOD_LSHIFT, {'A', '~', ' '}},
        {"\xC3\xA9", KMOD_NONE, {0x82}},          // e acute
        {"\xC2\xA3\xC3\x9F", KMOD_NONE, {0x9C, 0xE1}},  // pound sign, sharp s
        {"\xE2\x96\x88", KMOD_NONE, {0xDB}},      // full block
        {"\xE2\x82\xAC", KMOD_NONE, {}},          // the euro sign is not in the page
        {"\xC3x\xFFy\xE2\x82", KMOD_NONE, {'x', 'y'}},  // malformed bytes are skipped
        {"a", KMOD_LALT, {}},
        {"a", KMOD_RALT, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> typed;
        // The third argument is the scan code given to every keystroke the text makes, 30 here,
        // which the next line checks.
        for (const Keystroke key : MapTypedText(c.utf8, c.modifiers, 30)) {
            EXPECT_EQ(key.scan, 30);
            typed.push_back(key.ascii);
        }
        EXPECT_EQ(typed, c.expected) << c.utf8;
    }
}

TEST(DesktopKeys, CodePage437UpperHalfRoundTripsThroughUnicode) {
    // Every byte 128..255 has its own character, and control characters none.
    std::vector<char32_t> seen;
    // Every character below 0x10000 is tried, and those landing in the upper half are counted;
    // there must be exactly 128 of them.
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (const auto byte = ToCodePage437(c); byte && *byte >= 0x80) seen.push_back(c);
    }
    EXPECT_EQ(seen.size(), 128u);
    // Newline and DEL have no byte in the page, so they type nothing.
    EXPECT_FALSE(ToCodePage437(U'\n').has_value());
    EXPECT_FALSE(ToCodePage437(0x7F).has_value());
}

// --- Retrace pacing with a fake clock ------------------------------------

// WaitRetrace as the program does it, against the pacer, where a read takes
// `readCost` and the backend sleeps as it would: from the second read with
// the same answer till shortly before the answer changes.
struct FakeRetraceWaiter {
    // The clock is entirely fake: only the reads below move it, so a run is repeatable.
    RetracePacer pacer;
    Duration now{};
    // Each read costs this much fake time, even when the answer comes at once.
    Duration readCost = microseconds(2);
    // A sleep stops this far short of the next status change, so the reads that follow catch the
    // change.
    Duration wakeMargin = microseconds(200);
    long reads = 0;

    bool Read() {
        now += readCost;
        ++reads;
        const bool answer = pacer.Read(now);
        // From the second equal answer on, when more than wakeMargin remains before the status
        // changes, the clock jumps to wakeMargin before that change; with 5 ms left, it skips 4.8
        // ms.
        if (pacer.SameReads() > 1 && pacer.Steady(now) > wakeMargin) now += pacer.Steady(now) - wakeMargin;
        return answer;
    }
    // One wait: first out of any retrace already under way, then until the next one begins.
    void WaitRetrace() {
        while (Read()) {
        }
        while (!Read()) {
        }
    }
};

TEST(DesktopRetrace, SixtyFourRetraceWaitsTakeSixtyFourFramesWithoutSpinning) {
    // Starting at zero, 5 ms into a frame, and 100 µs into frame 10, so the first wait starts in
    // different phases.
    for (const Duration start : {Duration{}, Duration{milliseconds(5)}, RetracePacer::kFrame * 10 + microseconds(100)}) {
        FakeRetraceWaiter waiter;
        waiter.now = start;
        waiter.WaitRetrace();  // line up with a retrace, as a fade's first pass does
        // FrameAt gives the number of the frame a time falls in, so the next check counts frames
        // rather than time.
        const std::int64_t first = RetracePacer::FrameAt(waiter.now);
        // Reads are counted only from here, leaving out the first wait's line-up.
        waiter.reads = 0;
        for (int pass = 0; pass < 64; ++pass) waiter.WaitRetrace();
        // Exactly 64 frames later: no retrace was skipped or counted twice.
        EXPECT_EQ(RetracePacer::FrameAt(waiter.now), first + 64);
        // Each wait returns right at the start of its retrace.
        EXPECT_LT(waiter.now % RetracePacer::kFrame, RetracePacer::kRetrace);
        // A spinning reader would make thousands of reads a frame.
        EXPECT_LT(waiter.reads, 64 * 300);
    }
}

TEST(DesktopRetrace, AReaderThatSleptThroughAPhaseStillSeesIt) {
    const Duration frame = RetracePacer::kFrame;
    const Duration midFrame = frame / 2;
    RetracePacer pacer;
    // Halfway through frame 5 is drawing time, so the first read is false.
    EXPECT_FALSE(pacer.Read(frame * 5 + midFrame));
    // Two frames later, in the middle of drawing: the retraces in between
    // were missed, so one is reported now.
    EXPECT_TRUE(pacer.Read(frame * 7 + midFrame));
    // One microsecond later the answer is the real status again, drawing, so a single missed
    // retrace is reported only once.
    EXPECT_FALSE(pacer.Read(frame * 7 + midFrame + microseconds(1)));
    // In a retrace after missing the drawing in between: drawing first.
    EXPECT_TRUE(pacer.Read(frame * 8));
    // Still in frame 9's retrace, but the drawing since frame 8 was never seen, so false comes
    // first and true at the next read; a wait for a retrace to end and the next to begin still
    // counts one frame.
    EXPECT_FALSE(pacer.Read(frame * 9 + microseconds(1)));
    EXPECT_TRUE(pacer.Read(frame * 9 + microseconds(2)));
}

TEST(DesktopRetrace, SteadyTellsWhenTheStatusNextChanges) {
    const Duration frame = RetracePacer::kFrame;
    RetracePacer pacer;
    EXPECT_TRUE(pacer.Read(frame * 3 + microseconds(100)));
    // 100 µs into a retrace, the status next changes when that retrace ends, kRetrace minus 100 µs
    // later.
    EXPECT_EQ(pacer.Steady(frame * 3 + microseconds(100)), RetracePacer::kRetrace - microseconds(100));
    EXPECT_FALSE(pacer.Read(frame * 3 + milliseconds(4)));
    // 4 ms into the frame it is drawing, which lasts until the next frame begins.
    EXPECT_EQ(pacer.Steady(frame * 3 + milliseconds(4)), frame - milliseconds(4));
    // At the very start of a frame the status changes now, so Steady is zero.
    EXPECT_EQ(pacer.Steady(frame * 4), Duration::zero());
}

// --- Input poll throttling ----------------------------------------------

// A busy loop: reads 5 microseconds apart.
struct BusyLoop {
    // The throttle sees only times and whether input came; this loop supplies both.
    PollThrottle throttle;
    Duration now{};

    // Input comes with the reads numbered in `inputAt`; returns the number
    // of the first read that waits.
    int FirstWaitingRead(const std::vector<int>& inputAt) {
        // Gives up after 1000 reads and returns 0 when no read waited.
        for (int read = 1; read <= 1000; ++read) {
            now += microseconds(5);
            const bool input = std::find(inputAt.begin(), inputAt.end(), read) != inputAt.end();
            // Each read is 5 µs after the last, well inside a busy gap, so only input breaks the
            // run of empty reads.
            if (throttle.ShouldWait(now, input)) return read;
        }
        return 0;
    }
};

TEST(DesktopThrottle, AQuickRunOfEmptyReadsWaits) {
    BusyLoop loop;
    // With no input, the kBusyReads-th read is the first to wait.
    EXPECT_EQ(loop.FirstWaitingRead({}), PollThrottle::kBusyReads);
    // After a wait the count starts again; so it does with new input.
    EXPECT_EQ(loop.FirstWaitingRead({}), PollThrottle::kBusyReads);
    // Input at read 10 starts the count again, so the wait comes at 10 + kBusyReads − 1, that is
    // kBusyReads + 9.
    EXPECT_EQ(loop.FirstWaitingRead({10}), PollThrottle::kBusyReads + 9);
    // Only the last input, at read 20, matters: the wait comes at kBusyReads + 19.
    EXPECT_EQ(loop.FirstWaitingRead({4, 8, 12, 16, 20}), PollThrottle::kBusyReads + 19);
}

TEST(DesktopThrottle, ALoopThatWorksBetweenReadsIsNeverHeldUp) {
    PollThrottle throttle;
    Duration now{};
    for (int read = 0; read < 1000; ++read) {
        // Gaps alternate between a whole frame and just over kBusyGap, each longer than a busy
        // gap, so no run of empty reads ever builds up.
        now += read % 2 == 0 ? RetracePacer::kFrame : PollThrottle::kBusyGap + microseconds(1);
        EXPECT_FALSE(throttle.ShouldWait(now, false)) << read;
    }
}

TEST(DesktopThrottle, WaitsGrowLongerOnlyAfterAboutASecondOfQuiet) {
    BusyLoop loop;
    // Makes the given number of quiet waits and returns how many frames the next wait would last.
    auto quietWaits = [&loop](int count) {
        for (int wait = 0; wait < count; ++wait) loop.FirstWaitingRead({});
        return loop.throttle.WaitFrames();
    };
    // After kWaitsBeforeIdle quiet waits a wait still lasts one frame; one more switches to
    // kIdleWaitFrames.
    EXPECT_EQ(quietWaits(PollThrottle::kWaitsBeforeIdle), 1);
    EXPECT_EQ(quietWaits(1), PollThrottle::kIdleWaitFrames);
    // Input during a wait, or a change on screen, means the program is at
    // work: one frame again.
    loop.throttle.NoteActivity();
    // NoteActivity drops straight back to one frame, and the full count of quiet waits plus one is
    // needed again to grow longer.
    EXPECT_EQ(loop.throttle.WaitFrames(), 1);
    EXPECT_EQ(quietWaits(PollThrottle::kWaitsBeforeIdle + 1), PollThrottle::kIdleWaitFrames);
    // So does new input.
    loop.FirstWaitingRead({3});
    // Input during the reads drops back to one frame as well.
    EXPECT_EQ(loop.throttle.WaitFrames(), 1);
    // Fewer quiet waits than the limit keep a wait at one frame.
    EXPECT_EQ(quietWaits(PollThrottle::kWaitsBeforeIdle - 1), 1);
}

// --- Mouse buttons ----------------------------------------------------------

TEST(DesktopButtons, APressIsHeldUntilAPollHasSeenIt) {
    ButtonLatch latch;
    // A press released before any poll is still reported down once, then up.
    latch.Press(kLeftButton);
    latch.Release(kLeftButton);
    EXPECT_EQ(latch.Poll(), kLeftButton);
    EXPECT_EQ(latch.Poll(), 0);

    latch.Press(kLeftButton);
    EXPECT_EQ(latch.Poll(), kLeftButton);
    latch.Press(kRightButton);
    // The right button's press and release both come after the last poll, so it is reported down
    // once more.
    latch.Release(kLeftButton);  // seen already: up at once
    latch.Release(kRightButton);
    EXPECT_EQ(latch.Poll(), kRightButton);
    EXPECT_EQ(latch.Poll(), 0);

    // Pressed again before the poll: still down afterwards.
    latch.Press(kMiddleButton);
    latch.Release(kMiddleButton);
    // Pressed, released and pressed again before a poll: the last press stands, so the button
    // stays down on later polls too.
    latch.Press(kMiddleButton);
    EXPECT_EQ(latch.Poll(), kMiddleButton);
    EXPECT_EQ(latch.Poll(), kMiddleButton);

    latch.Press(kLeftButton);
    // ReleaseAll drops even a press no poll has seen yet.
    latch.ReleaseAll();
    EXPECT_EQ(latch.Poll(), 0);
}

// --- Colours ----------------------------------------------------------------

TEST(DesktopPicture, PixelsShowTheirDacEntryOnTheEightBitScale) {
    VgaAdapter vga;
    vga.SetMode(kMode13);
    // Components are on the 0 to 63 scale.
    vga.WriteDac(5, 63, 32, 1);
    vga.WriteDac(255, 0, 0, 63);
    // Only the first and last pixels use the entries set above; the rest show entry 0.
    vga.Video()[0] = 5;
    vga.Video()[kScreenWidth * kScreenHeight - 1] = 255;

    constexpr int kPitch = kScreenWidth * 4 + 8;  // rows padded, as textures may be
    // Every byte starts as 0xAB, so any write into a row's padding shows.
    std::vector<std::uint8_t> out(kPitch * kScreenHeight, 0xAB);
    ComposePicture(vga, out.data(), kPitch);
    auto word = [&](int x, int y) {
        std::uint32_t value;
        std::memcpy(&value, out.data() + y * kPitch + x * 4, 4);
        return value;
    };
    // Entry 5's components (63, 32, 1) appear scaled to FF, 82 and 04, with FF in the top byte.
    EXPECT_EQ(word(0, 0), 0xFFFF8204u);
    // Entry 0 was never written, so it shows as black under the same FF top byte.
    EXPECT_EQ(word(1, 0), 0xFF000000u);
    // The last pixel, entry 255 with (0, 0, 63), lands at the end of the last row as 0xFF0000FF.
    EXPECT_EQ(word(319, 199), 0xFF0000FFu);
    EXPECT_EQ(out[kScreenWidth * 4], 0xAB) << "padding untouched";
}

// --- The backend in an invisible window (SDL's dummy video driver) ----

class DesktopRun : public ::testing::Test {
protected:
    // SetUp selects the dummy driver for each run, and TearDown clears it so the no-display tests
    // choose their own.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }

    // An ASSERT in a void helper leaves only the helper; the failure is still recorded for the
    // test.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void PushKey(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t modifiers) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = keycode;
        event.key.keysym.mod = modifiers;
        Push(event);
    }
    static void PushText(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // Copies at most one byte less than the buffer, and the zeroed event supplies the
        // terminator.
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        Push(event);
    }
    static void PushMotion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        Push(event);
    }
    static void PushButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }
    static MouseRegisters ReadMouse() {
        MouseRegisters regs;
        // ax picks the driver service; the reply comes back in cx and dx for the position and bx
        // for the buttons, as the checks below read them.
        regs.ax = 3;
        ThePlatform().MouseInterrupt(regs);
        return regs;
    }
    static void SetPosition(std::uint16_t x, std::uint16_t y) {
        MouseRegisters regs;
        // ax picks the service, and cx and dx carry the new position in driver coordinates.
        regs.ax = 4;
        regs.cx = x;
        regs.dx = y;
        ThePlatform().MouseInterrupt(regs);
    }
    // Reads the mouse as the program does, until the pushed events arrived
    // (or for about a second).
    template <typename Arrived>
    static MouseRegisters ReadMouseUntil(Arrived arrived) {
        MouseRegisters regs = ReadMouse();
        // Up to 1001 reads, since pushed events are taken only when the backend next polls; the
        // last registers come back even if the condition never held.
        for (int read = 0; read < 1000 && !arrived(regs); ++read) regs = ReadMouse();
        return regs;
    }
};

// What the programs below saw, for the test to check afterwards.
std::vector<Keystroke> keysSeen;
// These outlive each run, so every test clears the ones it uses first.
std::vector<MouseRegisters> mouseSeen;
std::vector<int> cursorSeen;
bool retraceSeen = false;
bool exitChainRan = false;

TEST_F(DesktopRun, DrawsWaitsForRetracesAndEndsWhenTheWindowCloses) {
    retraceSeen = false;
    exitChainRan = false;
    const int exitCode = RunOnDesktop([] {
        // The flag shows the exit chain runs even when the program ends because its window closed.
        SetExitProc([] { exitChainRan = true; });
        Platform& platform = ThePlatform();
        platform.SetVideoMode(kMode13);
        // 64000 is the whole 320 by 200 frame, each byte its index modulo 256, so every DAC entry
        // is shown.
        for (int i = 0; i < 64000; ++i) platform.FrameBuffer()[i] = static_cast<std::uint8_t>(i);
        for (int entry = 0; entry < 256; ++entry) platform.WriteDac(entry, entry, entry / 2, entry / 4);
        for (int frame = 0; frame < 3; ++frame) {
            // Out of any retrace under way, then into the next: one frame each pass, three in all.
            while (platform.InRetrace()) {
            }
            while (!platform.InRetrace()) {
            }
        }
        retraceSeen = true;

        SDL_Event quit{};
        quit.type = SDL_QUIT;
        // SDL_QUIT stands for the window closing; the endless keyboard poll lets the backend see
        // it and end with code 0.
        Push(quit);
        for (;;) platform.KeystrokeWaiting();
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(retraceSeen);
    EXPECT_TRUE(exitChainRan);
}

TEST_F(DesktopRun, TheMouseDriverFollowsThePointerAndShowsItOnlyWhenAsked) {
    mouseSeen.clear();
    cursorSeen.clear();
    RunOnDesktop([] {
        MouseRegisters regs;
        // As the cursor checks at the end show, this first call leaves the system pointer hidden
        // and the second shows it.
        regs.ax = 0;
        ThePlatform().MouseInterrupt(regs);
        cursorSeen.push_back(SDL_ShowCursor(SDL_QUERY));
        regs.ax = 1;
        ThePlatform().MouseInterrupt(regs);
        cursorSeen.push_back(SDL_ShowCursor(SDL_QUERY));

        // Window position (0, 0) is in screen pixel (0, 0) whatever the
        // window's size; far beyond the bottom right corner is (319, 199).
        constexpr int kFar = 100000;
        // Driver x runs 0 to 638 in steps of two across the 320 pixels, and y runs 0 to 199.
        SetPosition(1, 0);
        mouseSeen.push_back(ReadMouse());
        // Within the driver's pixel the pointer keeps the odd x it was given.
        PushMotion(0, 0);
        // Window (0, 0) is in pixel 0, which already holds x 1, so x stays 1 while the left button
        // goes down.
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0);
        mouseSeen.push_back(ReadMouseUntil([](const MouseRegisters& r) { return r.bx == kLeftButton; }));
        PushMotion(kFar, kFar);
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, kFar, kFar);
        // bx 3 is both buttons held; after the left release below only kRightButton is left.
        mouseSeen.push_back(ReadMouseUntil([](const MouseRegisters& r) { return r.bx == 3; }));
        PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, kFar, kFar);
        mouseSeen.push_back(ReadMouseUntil([](const MouseRegisters& r) { return r.bx == kRightButton; }));
        // A click quicker than the program's polls is still seen once.
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, kFar, kFar);
        // Down and up back to back: the first read below still sees both buttons, because the left
        // press is held until a poll has seen it.
        PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, kFar, kFar);
        mouseSeen.push_back(ReadMouseUntil([](const MouseRegisters& r) { return r.bx == 3; }));
        // The next read finds the left press gone, leaving the right button held.
        mouseSeen.push_back(ReadMouse());
        // Moving the position leaves the buttons as they were.
        SetPosition(1, 1);
        mouseSeen.push_back(ReadMouse());
        EndProgram(0);
    });

    EXPECT_EQ(cursorSeen, (std::vector<int>{SDL_DISABLE, SDL_ENABLE}));
    struct Seen {
        int x, y, buttons;
    };
    const Seen expected[] = {{1, 0, 0},     {1, 0, kLeftButton}, {638, 199, 3}, {638, 199, kRightButton},
                             {638, 199, 3}, {638, 199, kRightButton}, {1, 1, kRightButton}};
    ASSERT_EQ(mouseSeen.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(mouseSeen[i].cx, expected[i].x) << i;
        EXPECT_EQ(mouseSeen[i].dx, expected[i].y) << i;
        EXPECT_EQ(mouseSeen[i].bx, expected[i].buttons) << i;
    }
}

TEST_F(DesktopRun, KeysFillTheKeyboardBuffer) {
    keysSeen.clear();
    RunOnDesktop([] {
        // Escape gives a keystroke, X gives none until its text event, F11 only toggles fullscreen
        // and F1 gives a keystroke with zero ascii: three keystrokes in all.
        PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE);
        PushKey(SDL_SCANCODE_X, SDLK_x, KMOD_NONE);
        PushText("x");
        PushKey(SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE);  // fullscreen, no keystroke
        PushKey(SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE);
        while (!ThePlatform().KeystrokeWaiting()) {
        }
        for (int i = 0; i < 3; ++i) keysSeen.push_back(ThePlatform().TakeKeystroke());
        EXPECT_FALSE(ThePlatform().KeystrokeWaiting());
        EndProgram(0);
    });
    ASSERT_EQ(keysSeen.size(), 3u);
    EXPECT_EQ(keysSeen[0].ascii, 27);
    EXPECT_EQ(keysSeen[1].ascii, 'x');
    // The keystroke from the text event takes the scan code of the X key pressed just before it.
    EXPECT_EQ(keysSeen[1].scan, 45);
    EXPECT_EQ(keysSeen[2].ascii, 0);
    EXPECT_EQ(keysSeen[2].scan, 59);
}

// Ctrl-C in the terminal is Ctrl-Break: the program's own break handling
// takes it from there, at its next hit test.
TEST_F(DesktopRun, InterruptSignalBreaksTheProgramAtItsNextHitTest) {
    const int exitCode = RunOnDesktop([] {
        ConsoleStartup();
        MouseStartup();
        ThePlatform().SetVideoMode(kMode13);
        // SIGINT arrives at once, and the loop of hit tests is where the program's break handling
        // ends the run with kBreakExitCode.
        std::raise(SIGINT);
        for (;;) MouseInRect(0, 0, 10, 10);
    });
    EXPECT_EQ(exitCode, kBreakExitCode);
}

TEST_F(DesktopRun, CtrlBreakCallsTheBreakVectorAndQueuesAZeroKeystroke) {
    keysSeen.clear();
    static int breaksSeen;
    breaksSeen = 0;
    const int exitCode = RunOnDesktop([] {
        // Ctrl+Break calls this vector once and queues a zeroed keystroke, which TakeKeystroke
        // then returns instead of waiting.
        ThePlatform().SetBreakVector([] { ++breaksSeen; });
        PushKey(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL);
        keysSeen.push_back(ThePlatform().TakeKeystroke());
        EndProgram(7);
    });
    EXPECT_EQ(exitCode, 7);
    EXPECT_EQ(breaksSeen, 1);
    ASSERT_EQ(keysSeen.size(), 1u);
    EXPECT_EQ(keysSeen[0].ascii, 0);
    EXPECT_EQ(keysSeen[0].scan, 0);
}

TEST_F(DesktopRun, TerminationSignalEndsTheProgramCleanly) {
    exitChainRan = false;
    const int exitCode = RunOnDesktop([] {
        SetExitProc([] { exitChainRan = true; });
        std::raise(SIGTERM);
        // Polling the retrace gives the backend the chance to act on SIGTERM, ending with code 0
        // after the exit chain.
        for (;;) ThePlatform().InRetrace();
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(exitChainRan);
}

// The benchmark reads this log to time fades from outside.
TEST_F(DesktopRun, PresentLogTellsWhenEachPictureWasShownAndHowBright) {
    setenv("NEWSMAG_PRESENT_LOG", "1", 1);
    testing::internal::CaptureStderr();
    RunOnDesktop([] {
        Platform& platform = ThePlatform();
        platform.SetVideoMode(kMode13);
        platform.FrameBuffer()[0] = 1;
        for (int level = 1; level <= 3; ++level) {
            // Pixel 0 shows entry 1, and each step's components sum to three times the level
            // (level 3 gives 3 + 0 + 6 = 9), as in the levels expected below.
            platform.WriteDac(1, level, 0, 2 * level);
            while (platform.InRetrace()) {
            }
            while (!platform.InRetrace()) {
            }
        }
        EndProgram(0);
    });
    const std::string log = testing::internal::GetCapturedStderr();
    unsetenv("NEWSMAG_PRESENT_LOG");

    std::vector<long long> times;
    std::vector<long> levels;
    std::istringstream lines(log);
    std::string word;
    long long time = 0;
    long level = 0;
    // Each line is "present", a time and a brightness; reading stops at the first line that does
    // not fit.
    while (lines >> word >> time >> level) {
        ASSERT_EQ(word, "present") << log;
        times.push_back(time);
        levels.push_back(level);
    }
    // Black when the window opened, then each step in turn (a step may be
    // shown again when the window needs it, as after it first appears).
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    // unique has merged only neighbouring repeats, so a step shown twice collapses, while a return
    // to an earlier level would still fail.
    EXPECT_EQ(levels, (std::vector<long>{0, 3, 6, 9})) << log;
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end())) << log;
}

TEST(DesktopNoDisplay, EndsAtOnceWithAMessageAndExitCodeThree) {
    // No SDL driver has this name, so opening the window fails.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    static bool ran;
    ran = false;
    const int exitCode = RunOnDesktop([] { ran = true; });
    const std::string message = testing::internal::GetCapturedStderr();
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(exitCode, kNoWindowExitCode);
    EXPECT_FALSE(ran);
    // rfind from position 0 checks that the message begins with the prefix; SDL's reason follows
    // it.
    EXPECT_EQ(message.rfind("newsmag: cannot open a window: ", 0), 0u) << message;
}

TEST(DesktopNoDisplay, InvisibleDriversOnlyWhenAskedFor) {
    struct Case {
        const char* driver;
        const char* requested;
        bool refused;
    };
    // Only offscreen and dummy are refused, and only when the comma-separated request does not
    // name them as a whole entry: "offscreens" does not count as offscreen, a trailing comma is
    // ignored, and any other driver is never refused.
    const Case cases[] = {
        {"x11", "", false},           {"wayland", "x11", false},        {"offscreen", "", true},
        {"dummy", "", true},          {"offscreen", "x11", true},       {"offscreen", "offscreen", false},
        {"dummy", "x11,dummy", false}, {"offscreen", "x11,offscreen,", false}, {"offscreen", "offscreens", true},
    };
    for (const Case& c : cases) {
        // Each case is tagged with the driver and the request, so a failure shows which pair.
        EXPECT_EQ(IsUnrequestedInvisibleDriver(c.driver, c.requested), c.refused) << c.driver << " / " << c.requested;
    }
}

}  // namespace

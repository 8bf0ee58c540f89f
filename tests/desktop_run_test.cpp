/*
 * Runs the desktop backend end to end in SDL's dummy video driver, so no display is needed. Each
 * test hands RunOnDesktop a lambda that plays the program: it pushes SDL events into the queue and
 * reads them back through ThePlatform's keyboard, mouse-interrupt and retrace calls. The lambda
 * runs inside the backend, so it records what it saw in file-level globals, and the test checks
 * them once RunOnDesktop has returned its exit code. The bodies end through EndProgram, a closed
 * window or a signal rather than by returning, so several of them spin in loops until the backend
 * stops them.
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

#include "backends/desktop/desktop_run.h"
#include "dos/console.h"
#include "dos/runtime.h"
#include "mouse/mouse.h"
#include "pc/mouse_driver.h"

namespace {

class DesktopRun : public ::testing::Test {
protected:
    // SetUp selects the dummy driver for each run, and TearDown removes it so the no-display test,
    // which sets a driver of its own, starts from nothing.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }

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
        // At most one byte less than the buffer is copied and the zeroed event supplies the
        // terminator, so text that is too long is cut short.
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
    // Calls the driver as the program's mouse interrupt would: ax picks the service, and the reply
    // comes back in the same registers, with cx and dx the position and bx the buttons, as the
    // checks below read them.
    static MouseRegisters ReadMouse() {
        MouseRegisters regs;
        regs.ax = kMouseRead;
        ThePlatform().MouseInterrupt(regs);
        return regs;
    }
    static void SetPosition(std::uint16_t x, std::uint16_t y) {
        MouseRegisters regs;
        regs.ax = kMouseSetPosition;
        regs.cx = x;
        regs.dx = y;
        ThePlatform().MouseInterrupt(regs);
    }
    // Reads the mouse as the program does, until the pushed events arrived
    // (or for about a second).
    template <typename Arrived>
    static MouseRegisters ReadMouseUntil(Arrived arrived) {
        MouseRegisters regs = ReadMouse();
        // A pushed event is only seen once the backend next polls, so a single read may miss it;
        // up to 1001 reads are made, and the last registers come back even when the condition
        // never held, so the later check reports what was seen.
        for (int read = 0; read < 1000 && !arrived(regs); ++read) regs = ReadMouse();
        return regs;
    }
};

// What the programs below saw, for the test to check afterwards.
std::vector<Keystroke> keysSeen;
// These outlive each run, so every test clears the ones it uses before it starts.
std::vector<MouseRegisters> mouseSeen;
std::vector<int> cursorSeen;
bool retraceSeen = false;
bool exitChainRan = false;

TEST_F(DesktopRun, DrawsWaitsForRetracesAndEndsWhenTheWindowCloses) {
    retraceSeen = false;
    exitChainRan = false;
    const int exitCode = RunOnDesktop([] {
        // Hooks the exit chain; the flag shows the chain still runs when the program ends because
        // its window closed.
        SetExitProc([] { exitChainRan = true; });
        Platform& platform = ThePlatform();
        platform.SetVideoMode(kMode13);
        // 64000 is 320 by 200, the whole mode 13h frame; each byte holds its index modulo 256, so
        // every DAC entry appears somewhere.
        for (int i = 0; i < 64000; ++i) platform.FrameBuffer()[i] = static_cast<std::uint8_t>(i);
        for (int entry = 0; entry < 256; ++entry) platform.WriteDac(entry, entry, entry / 2, entry / 4);
        for (int frame = 0; frame < 3; ++frame) {
            // The first loop waits out any retrace in progress and the second waits for the next
            // one to begin, so each pass covers one frame, as a program synced to the display
            // waits.
            while (platform.InRetrace()) {
            }
            while (!platform.InRetrace()) {
            }
        }
        retraceSeen = true;

        SDL_Event quit{};
        quit.type = SDL_QUIT;
        // Closing the window is simulated by SDL_QUIT; the endless keyboard poll gives the backend
        // the chance to see it and end the run with code 0.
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
        regs.ax = kMouseReset;
        ThePlatform().MouseInterrupt(regs);
        // SDL_QUERY reports the cursor state without changing it: hidden after the reset, shown
        // after the show service, as the check at the end expects.
        cursorSeen.push_back(SDL_ShowCursor(SDL_QUERY));
        regs.ax = kMouseShowPointer;
        ThePlatform().MouseInterrupt(regs);
        cursorSeen.push_back(SDL_ShowCursor(SDL_QUERY));

        // Window position (0, 0) is in screen pixel (0, 0) whatever the
        // window's size; far beyond the bottom right corner is (319, 199).
        constexpr int kFar = 100000;
        // Driver x runs from 0 to 638 in steps of two, one step for each of the 320 screen pixels,
        // while y runs from 0 to 199.
        SetPosition(1, 0);
        mouseSeen.push_back(ReadMouse());
        // Within the driver's pixel the pointer keeps the odd x it was given.
        PushMotion(0, 0);
        // The motion to window (0, 0) lands in screen pixel 0, which already holds x 1, so the
        // read still gives x 1 with the left button now down.
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0);
        mouseSeen.push_back(ReadMouseUntil([](const MouseRegisters& r) { return r.bx == kLeftButton; }));
        // Beyond the bottom right corner the position clamps to pixel (319, 199), which the driver
        // reports as x 638, y 199.
        PushMotion(kFar, kFar);
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, kFar, kFar);
        // bx 3 is the left and right buttons held together; once the left is released below, only
        // kRightButton remains.
        mouseSeen.push_back(ReadMouseUntil([](const MouseRegisters& r) { return r.bx == 3; }));
        PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, kFar, kFar);
        mouseSeen.push_back(ReadMouseUntil([](const MouseRegisters& r) { return r.bx == kRightButton; }));
        // A click quicker than the program's polls is seen down, then up.
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, kFar, kFar);
        // Down and up are queued back to back, so the first read finds the left press held until a
        // poll has seen it, and the next one finds it gone.
        PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, kFar, kFar);
        mouseSeen.push_back(ReadMouseUntil([](const MouseRegisters& r) { return r.bx == 3; }));
        mouseSeen.push_back(ReadMouseUntil([](const MouseRegisters& r) { return r.bx == kRightButton; }));
        // Moving the position leaves the buttons alone: the right button is still reported down.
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
        // Escape gives a keystroke from its key event, X gives none until its text event, F11 only
        // toggles fullscreen and F1 gives a keystroke with zero ascii, so exactly three keystrokes
        // should arrive.
        PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE);
        PushKey(SDL_SCANCODE_X, SDLK_x, KMOD_NONE);
        PushText("x");
        PushKey(SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE);  // fullscreen, no keystroke
        PushKey(SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE);
        // Each poll lets the backend take pending events; once one keystroke is waiting, all five
        // events have been handled.
        while (!ThePlatform().KeystrokeWaiting()) {
        }
        for (int i = 0; i < 3; ++i) keysSeen.push_back(ThePlatform().TakeKeystroke());
        EXPECT_FALSE(ThePlatform().KeystrokeWaiting());
        EndProgram(0);
    });
    ASSERT_EQ(keysSeen.size(), 3u);
    EXPECT_EQ(keysSeen[0].ascii, 27);
    EXPECT_EQ(keysSeen[1].ascii, 'x');
    // The keystroke made from the text event carries the scan code of the X key pressed just
    // before it.
    EXPECT_EQ(keysSeen[1].scan, 45);
    EXPECT_EQ(keysSeen[2].ascii, 0);
    EXPECT_EQ(keysSeen[2].scan, 59);
}

// Ctrl-C in the terminal is Ctrl-Break: the program's own break handling
// takes it from there, at its next hit test.
TEST_F(DesktopRun, InterruptSignalBreaksTheProgramAtItsNextHitTest) {
    // Console and mouse start as the program's own startup does, so its break handling is in place
    // before the signal arrives.
    const int exitCode = RunOnDesktop([] {
        ConsoleStartup();
        MouseStartup();
        ThePlatform().SetVideoMode(kMode13);
        // raise delivers SIGINT at once; nothing ends the run until the hit-test loop below
        // reaches the program's break handling, which ends it with kBreakExitCode.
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
        // Pressing Ctrl+Break calls this vector once and also queues a keystroke of zero ascii and
        // zero scan, so TakeKeystroke below has something to return.
        ThePlatform().SetBreakVector([] { ++breaksSeen; });
        PushKey(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL);
        keysSeen.push_back(ThePlatform().TakeKeystroke());
        // 7 only shows that EndProgram's code comes back as RunOnDesktop's result.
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
        // The retrace poll gives the backend a chance to act on SIGTERM, which ends the run with
        // code 0 and still runs the exit chain.
        for (;;) ThePlatform().InRetrace();
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(exitChainRan);
}

// The benchmark reads this log to time fades from outside.
TEST_F(DesktopRun, PresentLogTellsWhenEachPictureWasShownHowBrightAndTheCpuSoFar) {
    // Setting this variable turns the log on; it goes to stderr, which is captured until the run
    // ends.
    setenv("NEWSMAG_PRESENT_LOG", "1", 1);
    testing::internal::CaptureStderr();
    RunOnDesktop([] {
        Platform& platform = ThePlatform();
        platform.SetVideoMode(kMode13);
        platform.FrameBuffer()[0] = 1;
        for (int level = 1; level <= 3; ++level) {
            // Pixel 0 shows entry 1, and each step's components add up to three times its level
            // (level 2 gives 2 + 0 + 4 = 6), which matches the brightness values expected below.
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
    std::vector<long long> cpuTimes;
    std::istringstream lines(log);
    std::string word;
    long long time = 0;
    long level = 0;
    long long cpu = 0;
    // Each line is the word "present", a time, a brightness and a CPU time; reading stops at the
    // first line that does not parse that way.
    while (lines >> word >> time >> level >> cpu) {
        ASSERT_EQ(word, "present") << log;
        times.push_back(time);
        levels.push_back(level);
        cpuTimes.push_back(cpu);
    }
    // Black when the window opened, then each step in turn (a step may be
    // shown again when the window needs it, as after it first appears).
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    // unique removes only repeats that sit next to each other, so a step shown twice collapses,
    // while a return to an earlier level would remain and fail.
    EXPECT_EQ(levels, (std::vector<long>{0, 3, 6, 9})) << log;
    // Times and CPU times must never go backwards from one picture to the next.
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end())) << log;
    EXPECT_TRUE(std::is_sorted(cpuTimes.begin(), cpuTimes.end())) << log;
}

TEST(DesktopNoDisplay, EndsAtOnceWithAMessageAndExitCodeThree) {
    // SDL has no driver by this name, so the window cannot be opened.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    static bool ran;
    ran = false;
    // The program must not start at all when no window could be opened.
    const int exitCode = RunOnDesktop([] { ran = true; });
    const std::string message = testing::internal::GetCapturedStderr();
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(exitCode, kNoWindowExitCode);
    EXPECT_FALSE(ran);
    // rfind from position 0 matches only at the start, so this checks the message begins with the
    // prefix; SDL's reason follows it.
    EXPECT_EQ(message.rfind("newsmag: cannot open a window: ", 0), 0u) << message;
}

}  // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "pc/mouse_driver.h"
#include "pc/paced_backend.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Duration = std::chrono::nanoseconds;

constexpr Duration kFrame = RetracePacer::kFrame;

// A host whose clock moves only as it is used: each look at it takes a
// microsecond, and a wait passes all its time unless input comes first.
class FakeHost : public PacedBackend {
public:
    FakeHost() : PacedBackend(milliseconds(1)) { ShowFirstPicture(); }

    void ConsoleOutput(std::string_view) override {}

    // Into the drawing part of frame `frame`.
    void GoToFrame(std::int64_t frame) { now = frame * kFrame + milliseconds(1); }

    MouseRegisters Mouse(std::uint16_t function, std::uint16_t x = 0, std::uint16_t y = 0) {
        MouseRegisters regs;
        regs.ax = function;
        regs.cx = x;
        regs.dx = y;
        MouseInterrupt(regs);
        return regs;
    }

    // As the program waits for a retrace; counts the status reads.
    void WaitRetrace() {
        while (++retraceReads, InRetrace()) {
        }
        while (++retraceReads, !InRetrace()) {
        }
    }

    mutable Duration now{};
    long retraceReads = 0;
    // Input that the host's next look at its events finds.
    std::function<void()> pending;

    // What the host was asked to do.
    struct Shown {
        std::int64_t frame;
        std::uint8_t pixel, red;  // video memory's first byte, its DAC red
    };
    std::vector<Shown> shown;
    std::vector<bool> pointerShown;
    int pointerSets = 0;
    std::vector<milliseconds> waits;

private:
    Duration Now() const override { return now += microseconds(1); }
    void TakeEvents() override { Deliver(); }
    void WaitForEvents(milliseconds timeout) override {
        waits.push_back(timeout);
        if (!Deliver()) now += timeout;
    }
    void SleepBriefly(Duration time) override { now += time; }
    void ShowFrame() override {
        const std::uint8_t pixel = vga_.Video()[0];
        shown.push_back({RetracePacer::FrameAt(now), pixel, vga_.Dac()[pixel * 3]});
    }
    void ShowSystemPointer(bool visible) override { pointerShown.push_back(visible); }
    void PointerSetByProgram() override { ++pointerSets; }

    bool Deliver() {
        if (!pending) return false;
        std::exchange(pending, nullptr)();
        return true;
    }
};

std::vector<std::int64_t> FramesShown(const FakeHost& host) {
    std::vector<std::int64_t> frames;
    for (const FakeHost::Shown& shown : host.shown) frames.push_back(shown.frame);
    return frames;
}

TEST(PacedBackend, ThePictureIsShownAtMostOnceAFrameAndOnlyWhenItChanged) {
    FakeHost host;  // black at once
    host.SetVideoMode(kMode13);
    host.FrameBuffer()[0] = 7;
    host.KeystrokeWaiting();
    host.FrameBuffer()[0] = 8;
    host.WriteDac(8, 40, 0, 0);
    host.KeystrokeWaiting();  // shown already in this frame
    EXPECT_EQ(FramesShown(host), (std::vector<std::int64_t>{0, 0}));
    EXPECT_EQ(host.shown.back().pixel, 7);

    host.GoToFrame(1);
    host.KeystrokeWaiting();
    host.GoToFrame(2);
    host.KeystrokeWaiting();  // nothing changed
    EXPECT_EQ(FramesShown(host), (std::vector<std::int64_t>{0, 0, 1}));
    EXPECT_EQ(host.shown.back().pixel, 8);
    EXPECT_EQ(host.shown.back().red, 40);

    // A DAC write shows on the next read, in the same frame.
    host.WriteDac(8, 50, 0, 0);
    host.KeystrokeWaiting();
    EXPECT_EQ(host.shown.back().frame, 2);
    EXPECT_EQ(host.shown.back().red, 50);

    // Video memory is compared once a frame, and again at each read in a
    // frame in which input came.
    host.GoToFrame(3);
    host.KeystrokeWaiting();
    host.FrameBuffer()[0] = 9;
    host.KeystrokeWaiting();
    EXPECT_EQ(host.shown.back().frame, 2);
    host.KeyTyped({'x', 45});
    host.KeystrokeWaiting();
    EXPECT_EQ(host.shown.back().frame, 3);
    EXPECT_EQ(host.shown.back().pixel, 9);

    // A host that lost its picture gets it again.
    host.GoToFrame(4);
    host.RepaintNeeded();
    host.KeystrokeWaiting();
    EXPECT_EQ(FramesShown(host), (std::vector<std::int64_t>{0, 0, 1, 2, 3, 4}));
}

TEST(PacedBackend, RetraceWaitsTakeAFrameEachSleepingAndShowEachStepOfAFade) {
    FakeHost host;
    host.SetVideoMode(kMode13);
    host.GoToFrame(10);
    host.WaitRetrace();  // line up with a retrace, as a fade's first pass does
    const std::size_t shownBefore = host.shown.size();
    host.retraceReads = 0;
    for (std::uint8_t level = 1; level <= 63; ++level) {
        host.WriteDac(0, level, 0, 0);
        host.WaitRetrace();
    }
    EXPECT_EQ(RetracePacer::FrameAt(host.now), 11 + 63);
    EXPECT_LT(host.now % kFrame, RetracePacer::kRetrace);
    // A spinning reader would read the status thousands of times a frame.
    EXPECT_LT(host.retraceReads, 63 * 300);
    ASSERT_EQ(host.shown.size(), shownBefore + 63);
    for (std::uint8_t level = 1; level <= 63; ++level) EXPECT_EQ(host.shown[shownBefore + level - 1].red, level);
}

TEST(PacedBackend, BusyPollingWaitsForInputTillTheNextFrame) {
    FakeHost host;
    host.GoToFrame(10);
    for (int read = 1; read < PollThrottle::kBusyReads; ++read) host.KeystrokeWaiting();
    EXPECT_TRUE(host.waits.empty());
    host.KeystrokeWaiting();
    ASSERT_EQ(host.waits.size(), 1u);
    EXPECT_EQ(RetracePacer::FrameAt(host.now), 11);

    // Idle for about a second: a few frames at a time.
    for (int wait = 0; wait < PollThrottle::kWaitsBeforeIdle * PollThrottle::kBusyReads; ++wait) host.KeystrokeWaiting();
    const std::int64_t frame = RetracePacer::FrameAt(host.now);
    for (int read = 0; read < PollThrottle::kBusyReads; ++read) host.KeystrokeWaiting();
    EXPECT_EQ(RetracePacer::FrameAt(host.now), frame + PollThrottle::kIdleWaitFrames);

    // Input ends a wait, and the read that waited finds it.
    host.pending = [&host] { host.KeyTyped({13, 28}); };
    bool found = false;
    for (int read = 0; read < PollThrottle::kBusyReads && !found; ++read) found = host.KeystrokeWaiting();
    EXPECT_TRUE(found);
    EXPECT_EQ(RetracePacer::FrameAt(host.now), frame + PollThrottle::kIdleWaitFrames);
}

TEST(PacedBackend, TheDriverKeepsTheProgramsOddXWhileThePointerStaysOnItsPixel) {
    struct Case {
        MousePosition reported;
        int x, y;
    };
    const Case cases[] = {{{4, 10}, 5, 10}, {{4, 11}, 4, 11}, {{6, 10}, 6, 10}, {{2, 10}, 2, 10}};
    for (const Case& c : cases) {
        FakeHost host;
        host.Mouse(0);
        host.Mouse(4, 5, 10);
        host.PointerAt(c.reported);
        const MouseRegisters regs = host.Mouse(3);
        EXPECT_EQ(regs.cx, c.x) << c.reported.x << "," << c.reported.y;
        EXPECT_EQ(regs.dx, c.y) << c.reported.x << "," << c.reported.y;
    }
}

TEST(PacedBackend, TheProgramsPointerMovesAndVisibilityReachTheHost) {
    FakeHost host;
    host.Mouse(0);
    host.Mouse(1);
    host.Mouse(0);
    EXPECT_EQ(host.pointerShown, (std::vector<bool>{false, true, false}));

    // Motion the host reported before the move does not undo it.
    host.pending = [&host] { host.PointerAt({100, 50}); };
    host.Mouse(4, 7, 9);
    EXPECT_EQ(host.pointerSets, 1);
    const MouseRegisters regs = host.Mouse(3);
    EXPECT_EQ(regs.cx, 7);
    EXPECT_EQ(regs.dx, 9);
}

// Input that the host's events bring between two reads of the program.
using Batch = std::function<void(FakeHost&)>;

// One pass of a wait on the screen's buttons: the reads that draw them lit
// or not, then the read that tests the mouse button. Returns whether that
// test saw the left button down.
bool PassSeesButton(FakeHost& host, int positionReads, int batchBeforeRead, const Batch& batch) {
    for (int read = 0; read <= positionReads; ++read) {
        if (read == batchBeforeRead) batch(host);
        const bool down = (host.Mouse(3).bx & kLeftButton) != 0;
        if (read == positionReads) return down;
    }
    return false;
}

// How often a loop of such passes sees the left button go down, with
// `batch` before one read of its first pass and `later` (if any) before the
// first read of pass `laterPass`.
int ClicksActedOn(int positionReads, int batchBeforeRead, const Batch& batch, int laterPass = -1,
                  const Batch& later = {}) {
    FakeHost host;
    int clicks = 0;
    bool wasDown = false;
    for (int pass = 0; pass < 60; ++pass) {
        bool down = false;
        if (pass == 0) {
            down = PassSeesButton(host, positionReads, batchBeforeRead, batch);
        } else if (pass == laterPass) {
            down = PassSeesButton(host, positionReads, 0, later);
        } else {
            down = PassSeesButton(host, positionReads, -1, {});
        }
        if (down && !wasDown) ++clicks;
        wasDown = down;
    }
    return clicks;
}

Batch Clicks(int count) {
    return [count](FakeHost& host) {
        for (int i = 0; i < count; ++i) {
            host.ButtonDown(kLeftButton);
            host.ButtonUp(kLeftButton);
        }
    };
}

TEST(PacedBackend, EveryQuickClickInABatchActsWhicheverReadOfThePassTakesIt) {
    for (int clicks = 1; clicks <= 3; ++clicks) {
        for (int positionReads = 0; positionReads <= 3; ++positionReads) {
            for (int before = 0; before <= positionReads; ++before) {
                EXPECT_EQ(ClicksActedOn(positionReads, before, Clicks(clicks)), clicks)
                    << clicks << " clicks before read " << before << " of a pass of " << positionReads + 1;
            }
        }
    }
}

TEST(PacedBackend, AHeldPressActsOnceAndItsReleaseIsSeenAtOnce) {
    const Batch press = [](FakeHost& host) { host.ButtonDown(kLeftButton); };
    const Batch release = [](FakeHost& host) { host.ButtonUp(kLeftButton); };
    EXPECT_EQ(ClicksActedOn(2, 1, press, 20, release), 1);

    FakeHost host;
    PassSeesButton(host, 2, 0, press);
    for (int pass = 0; pass < 10; ++pass) EXPECT_TRUE(PassSeesButton(host, 2, -1, {}));
    EXPECT_FALSE(PassSeesButton(host, 2, 0, release));

    // Focus lost: the press is gone at once.
    PassSeesButton(host, 2, 0, press);
    EXPECT_FALSE(PassSeesButton(host, 2, 0, [](FakeHost& h) { h.AllButtonsUp(); }));
}

int breaksSeen = 0;

TEST(PacedBackend, ABreakReachesTheProgramAtItsNextPointerRead) {
    FakeHost host;
    breaksSeen = 0;
    host.SetBreakVector([] { ++breaksSeen; });
    host.BreakPressed();
    EXPECT_FALSE(host.KeystrokeWaiting());
    host.InRetrace();
    EXPECT_EQ(breaksSeen, 0);
    host.Mouse(3);
    EXPECT_EQ(breaksSeen, 1);
    ASSERT_TRUE(host.KeystrokeWaiting());
    const Keystroke key = host.TakeKeystroke();
    EXPECT_EQ(key.ascii, 0);
    EXPECT_EQ(key.scan, 0);

    // A blocking key read takes it too.
    host.BreakPressed();
    const Keystroke blocked = host.TakeKeystroke();
    EXPECT_EQ(breaksSeen, 2);
    EXPECT_EQ(blocked.scan, 0);
}

}  // namespace

namespace {

// A run on a fast path: the key at the title once the program waits for
// it, a click once it has polled enough; no time passes, nothing is shown
// and the host is not asked until the path is done, then the picture is.
TEST(PacedBackend, AFastPathTakesItsStepsInVirtualTimeAndShowsOnlyWhereItEnds) {
    FakeHost host;
    host.SetVideoMode(kMode13);
    host.KeyTyped({'x', 45});  // a key of the run before: gone
    host.ButtonDown(kLeftButton);
    const std::size_t shownBefore = host.shown.size();
    FastPath path;
    path.LeaveTitle();
    path.AddClick(100, 75);
    host.StartPath(path);
    const Duration started = host.now;
    host.FrameBuffer()[0] = 5;
    for (int i = 0; i < 1000; ++i) host.WaitRetrace();
    EXPECT_EQ(host.TakeKeystroke().scan, 28) << "Enter";
    MouseRegisters regs;
    int polls = 0;
    do {
        regs = host.Mouse(3);
        ++polls;
    } while (regs.bx == 0 && polls < 1000);
    EXPECT_EQ(regs.bx, kLeftButton);
    EXPECT_EQ(regs.cx, 100);
    EXPECT_EQ(regs.dx, 75);
    do {
        regs = host.Mouse(3);
        ++polls;
    } while (regs.bx != 0 && polls < 2000);
    EXPECT_EQ(regs.bx, 0) << "released";
    for (int i = 0; i < VirtualTime::kSettlePolls; ++i) host.KeystrokeWaiting();
    EXPECT_EQ(host.now, started) << "no time passed on the path";
    EXPECT_EQ(host.shown.size(), shownBefore);
    EXPECT_FALSE(host.KeystrokeWaiting());
    ASSERT_EQ(host.shown.size(), shownBefore + 1) << "the picture where the path ended";
    EXPECT_EQ(host.shown.back().pixel, 5);
}

}  // namespace

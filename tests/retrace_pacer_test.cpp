#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "pc/retrace_pacer.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Duration = std::chrono::nanoseconds;

// WaitRetrace as the program does it, against the pacer, where a read takes
// `readCost` and the backend sleeps as it would: from the second read with
// the same answer till shortly before the answer changes.
struct FakeRetraceWaiter {
    RetracePacer pacer;
    Duration now{};
    Duration readCost = microseconds(2);
    Duration wakeMargin = microseconds(200);
    long reads = 0;

    bool Read() {
        now += readCost;
        ++reads;
        const bool answer = pacer.Read(now);
        if (pacer.SameReads() > 1 && pacer.Steady(now) > wakeMargin) now += pacer.Steady(now) - wakeMargin;
        return answer;
    }
    void WaitRetrace() {
        while (Read()) {
        }
        while (!Read()) {
        }
    }
};

TEST(RetracePacer, SixtyFourRetraceWaitsTakeSixtyFourFramesWithoutSpinning) {
    for (const Duration start : {Duration{}, Duration{milliseconds(5)}, RetracePacer::kFrame * 10 + microseconds(100)}) {
        FakeRetraceWaiter waiter;
        waiter.now = start;
        waiter.WaitRetrace();  // line up with a retrace, as a fade's first pass does
        const std::int64_t first = RetracePacer::FrameAt(waiter.now);
        waiter.reads = 0;
        for (int pass = 0; pass < 64; ++pass) waiter.WaitRetrace();
        EXPECT_EQ(RetracePacer::FrameAt(waiter.now), first + 64);
        // Each wait returns right at the start of its retrace.
        EXPECT_LT(waiter.now % RetracePacer::kFrame, RetracePacer::kRetrace);
        // A spinning reader would make thousands of reads a frame.
        EXPECT_LT(waiter.reads, 64 * 300);
    }
}

TEST(RetracePacer, AReaderThatSleptThroughAPhaseStillSeesIt) {
    const Duration frame = RetracePacer::kFrame;
    const Duration midFrame = frame / 2;
    RetracePacer pacer;
    EXPECT_FALSE(pacer.Read(frame * 5 + midFrame));
    // Two frames later, in the middle of drawing: the retraces in between
    // were missed, so one is reported now.
    EXPECT_TRUE(pacer.Read(frame * 7 + midFrame));
    EXPECT_FALSE(pacer.Read(frame * 7 + midFrame + microseconds(1)));
    // In a retrace after missing the drawing in between: drawing first.
    EXPECT_TRUE(pacer.Read(frame * 8));
    EXPECT_FALSE(pacer.Read(frame * 9 + microseconds(1)));
    EXPECT_TRUE(pacer.Read(frame * 9 + microseconds(2)));
}

TEST(RetracePacer, SteadyTellsWhenTheStatusNextChanges) {
    const Duration frame = RetracePacer::kFrame;
    RetracePacer pacer;
    EXPECT_TRUE(pacer.Read(frame * 3 + microseconds(100)));
    EXPECT_EQ(pacer.Steady(frame * 3 + microseconds(100)), RetracePacer::kRetrace - microseconds(100));
    EXPECT_FALSE(pacer.Read(frame * 3 + milliseconds(4)));
    EXPECT_EQ(pacer.Steady(frame * 3 + milliseconds(4)), frame - milliseconds(4));
    EXPECT_EQ(pacer.Steady(frame * 4), Duration::zero());
}

}  // namespace

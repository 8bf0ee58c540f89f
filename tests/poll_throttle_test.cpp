#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "pc/poll_throttle.h"
#include "pc/retrace_pacer.h"

namespace {

using std::chrono::microseconds;
using Duration = std::chrono::nanoseconds;

// A busy loop: reads 5 microseconds apart.
struct BusyLoop {
    PollThrottle throttle;
    Duration now{};

    // Input comes with the reads numbered in `inputAt`; returns the number
    // of the first read that waits.
    int FirstWaitingRead(const std::vector<int>& inputAt) {
        for (int read = 1; read <= 1000; ++read) {
            now += microseconds(5);
            const bool input = std::find(inputAt.begin(), inputAt.end(), read) != inputAt.end();
            if (throttle.ShouldWait(now, input)) return read;
        }
        return 0;
    }
};

TEST(PollThrottle, AQuickRunOfEmptyReadsWaits) {
    BusyLoop loop;
    EXPECT_EQ(loop.FirstWaitingRead({}), PollThrottle::kBusyReads);
    // After a wait the count starts again; so it does with new input.
    EXPECT_EQ(loop.FirstWaitingRead({}), PollThrottle::kBusyReads);
    EXPECT_EQ(loop.FirstWaitingRead({10}), PollThrottle::kBusyReads + 9);
    EXPECT_EQ(loop.FirstWaitingRead({4, 8, 12, 16, 20}), PollThrottle::kBusyReads + 19);
}

TEST(PollThrottle, ALoopThatWorksBetweenReadsIsNeverHeldUp) {
    PollThrottle throttle;
    Duration now{};
    for (int read = 0; read < 1000; ++read) {
        now += read % 2 == 0 ? RetracePacer::kFrame : PollThrottle::kBusyGap + microseconds(1);
        EXPECT_FALSE(throttle.ShouldWait(now, false)) << read;
    }
}

TEST(PollThrottle, WaitsGrowLongerOnlyAfterAboutASecondOfQuiet) {
    BusyLoop loop;
    auto quietWaits = [&loop](int count) {
        for (int wait = 0; wait < count; ++wait) loop.FirstWaitingRead({});
        return loop.throttle.WaitFrames();
    };
    EXPECT_EQ(quietWaits(PollThrottle::kWaitsBeforeIdle), 1);
    EXPECT_EQ(quietWaits(1), PollThrottle::kIdleWaitFrames);
    // Input during a wait, or a change on screen, means the program is at
    // work: one frame again.
    loop.throttle.NoteActivity();
    EXPECT_EQ(loop.throttle.WaitFrames(), 1);
    EXPECT_EQ(quietWaits(PollThrottle::kWaitsBeforeIdle + 1), PollThrottle::kIdleWaitFrames);
    // So does new input.
    loop.FirstWaitingRead({3});
    EXPECT_EQ(loop.throttle.WaitFrames(), 1);
    EXPECT_EQ(quietWaits(PollThrottle::kWaitsBeforeIdle - 1), 1);
}

TEST(PollThrottle, AHostChoosesHowLongAnIdleWaitLasts) {
    BusyLoop loop{PollThrottle(16)};
    for (int wait = 0; wait <= PollThrottle::kWaitsBeforeIdle; ++wait) loop.FirstWaitingRead({});
    EXPECT_EQ(loop.throttle.WaitFrames(), 16);
    loop.FirstWaitingRead({3});
    EXPECT_EQ(loop.throttle.WaitFrames(), 1);
}

}  // namespace

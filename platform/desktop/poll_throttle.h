// Keeps the program's input polling loops from spinning a core.
//
// The program waits for input in busy loops that read the keyboard and the
// mouse as fast as they can. The throttle watches those reads: once many of
// them came close together with no new input, the backend waits for input
// (until the next frame at most) before answering. New input ends such a
// wait at once, and a loop that does real work between its reads (a read
// per frame, say) is never held up.
#pragma once

#include <chrono>

class PollThrottle {
public:
    using Duration = std::chrono::nanoseconds;

    static constexpr int kBusyReads = 16;
    static constexpr Duration kBusyGap = std::chrono::milliseconds(1);

    // A read at `time`; inputArrived tells whether the backend found new
    // input since the last read. True: wait for input before answering.
    bool ShouldWait(Duration time, bool inputArrived);

private:
    int emptyReads_ = 0;
    Duration lastRead_ = Duration::min();
};

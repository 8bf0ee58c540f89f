// Keeps the program's input polling loops from spinning a core.
//
// The program waits for input in busy loops that read the keyboard and the
// mouse as fast as they can. The throttle watches those reads: once many of
// them came close together with no new input, the backend waits for input
// (until the next frame at most) before answering. New input ends such a
// wait at once, and a loop that does real work between its reads (a read
// per frame, say) is never held up.
//
// While the program waits, nothing on screen can change; so once such waits
// have followed each other for about a second with no input and no change
// on screen, each may last several frames: fewer wake-ups, and input still
// ends the wait at once. How many is the host's choice: a host that must
// also look at things that do not end its waits (signals, say) keeps them
// short.
#pragma once

#include <chrono>

class PollThrottle {
public:
    using Duration = std::chrono::nanoseconds;

    static constexpr int kBusyReads = 16;
    static constexpr Duration kBusyGap = std::chrono::milliseconds(1);
    static constexpr int kWaitsBeforeIdle = 70;
    static constexpr int kIdleWaitFrames = 4;

    explicit PollThrottle(int idleWaitFrames = kIdleWaitFrames) : idleWaitFrames_(idleWaitFrames) {}

    // A read at `time`; inputArrived tells whether the backend found new
    // input since the last read. True: wait for input before answering.
    bool ShouldWait(Duration time, bool inputArrived);

    // How many frames (from the current one's start) the wait that
    // ShouldWait asked for may last: 1, or the idle wait once idle.
    int WaitFrames() const { return quietWaits_ > kWaitsBeforeIdle ? idleWaitFrames_ : 1; }

    // Input ended a wait, or the picture on screen changed: the program is
    // at work.
    void NoteActivity() { quietWaits_ = 0; }

private:
    int idleWaitFrames_;
    int emptyReads_ = 0;
    int quietWaits_ = 0;  // waits in a row with no input and no change on screen
    Duration lastRead_ = Duration::min();
};

#include "platform/desktop/poll_throttle.h"

PollThrottle::Duration PollThrottle::Read(Duration time, bool inputArrived) {
    const bool busyLoop = lastRead_ != Duration::min() && time - lastRead_ <= kBusyGap;
    if (inputArrived || !busyLoop) emptyReads_ = 0;
    lastRead_ = time;
    if (++emptyReads_ < kBusyReads) return Duration::zero();
    emptyReads_ = 0;
    // The wait itself is no gap in the loop's reads.
    lastRead_ = time + kIdleWait;
    return kIdleWait;
}

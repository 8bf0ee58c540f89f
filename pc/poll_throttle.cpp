/*
 * Asks for a wait at every kBusyReads-th read in a row that comes within kBusyGap of the one
 * before, with no input between.
 */
#include "pc/poll_throttle.h"

bool PollThrottle::ShouldWait(Duration time, bool inputArrived) {
    const bool busyLoop = lastRead_ != Duration::min() && time - lastRead_ <= kBusyGap;
    if (inputArrived) quietWaits_ = 0;
    if (inputArrived || !busyLoop) emptyReads_ = 0;
    lastRead_ = time;
    if (++emptyReads_ < kBusyReads) return false;
    emptyReads_ = 0;
    ++quietWaits_;
    return true;
}

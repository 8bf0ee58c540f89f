#include "pc/retrace_pacer.h"

bool RetracePacer::Read(Duration time) {
    const std::int64_t frame = FrameAt(time);
    // A new frame since the last read means that a retrace began and a
    // retrace ended in between. The clock alone would then repeat the last
    // answer to a reader that slept through one of them, so the reader gets
    // the other answer first.
    const bool answer = lastFrame_ < 0 || frame == lastFrame_ ? InRetracePhase(time) : !lastAnswer_;
    sameReads_ = answer == lastAnswer_ && frame == lastFrame_ ? sameReads_ + 1 : 1;
    lastAnswer_ = answer;
    lastFrame_ = frame;
    return answer;
}

RetracePacer::Duration RetracePacer::Steady(Duration time) const {
    if (FrameAt(time) != lastFrame_ || InRetracePhase(time) != lastAnswer_) return Duration::zero();
    const Duration frameStart = lastFrame_ * kFrame;
    const Duration change = lastAnswer_ ? frameStart + kRetrace : frameStart + kFrame;
    return change - time;
}

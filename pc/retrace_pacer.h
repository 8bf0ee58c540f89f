// The display's timing in mode 13h: 70 frames a second on a real clock, each
// frame beginning with a short vertical retrace.
//
// Times are measured from the moment the display started. The pacer answers
// reads of the retrace status bit and tells a caller that keeps reading it
// how long the answer will stay the same, so that the caller can sleep
// instead of spinning.
#pragma once

#include <chrono>
#include <cstdint>

class RetracePacer {
public:
    using Duration = std::chrono::nanoseconds;

    static constexpr Duration kFrame{1'000'000'000 / 70};
    static constexpr Duration kRetrace = kFrame / 16;

    static std::int64_t FrameAt(Duration time) { return time / kFrame; }

    // The status bit read at `time`. It follows the clock, except that a
    // retrace (or a stretch between two retraces) that passed entirely
    // between two reads is still seen: a retrace wait held up past the
    // start of its retrace still returns for it.
    bool Read(Duration time);

    // After a read at `time`: how long the same answer still holds.
    Duration Steady(Duration time) const;

    // Reads in a row, up to the last one, that gave the same answer in the
    // same frame; 1 for a read that saw a change.
    int SameReads() const { return sameReads_; }

private:
    static bool InRetracePhase(Duration time) { return time % kFrame < kRetrace; }

    bool lastAnswer_ = false;
    std::int64_t lastFrame_ = -1;
    int sameReads_ = 0;
};

/*
 * Queues button-state changes for Poll, which shows each new state for at least kReadsPerChange
 * polls before the next one replaces it.
 */
#include "pc/button_latch.h"

#include <algorithm>

void ButtonLatch::Press(std::uint8_t button) { Change(Latest() | button); }

void ButtonLatch::Release(std::uint8_t button) { Change(Latest() & ~button); }

void ButtonLatch::Change(std::uint8_t buttons) {
    if (buttons == Latest()) return;
    // A full queue keeps its newest change by overwriting its last entry.
    if (queued_ == kMaxQueued) {
        queue_[queued_ - 1] = buttons;
        return;
    }
    queue_[queued_++] = buttons;
}

void ButtonLatch::ReleaseAll() {
    queued_ = 0;
    shown_ = 0;
    // Lets the next queued change show at the very next Poll.
    reads_ = kReadsPerChange;
}

std::uint8_t ButtonLatch::Poll() {
    if (queued_ > 0 && reads_ >= kReadsPerChange) {
        shown_ = queue_[0];
        std::copy(queue_.begin() + 1, queue_.begin() + queued_, queue_.begin());
        --queued_;
        reads_ = 0;
    }
    if (reads_ < kReadsPerChange) ++reads_;
    return shown_;
}

#include "pc/button_latch.h"

void ButtonLatch::Press(std::uint8_t button) {
    down_ |= button;
    unseen_ |= button;
    releaseAfterPoll_ &= ~button;
}

void ButtonLatch::Release(std::uint8_t button) {
    if (unseen_ & button) {
        releaseAfterPoll_ |= button;
    } else {
        down_ &= ~button;
    }
}

void ButtonLatch::ReleaseAll() {
    down_ = 0;
    unseen_ = 0;
    releaseAfterPoll_ = 0;
}

std::uint8_t ButtonLatch::Poll() {
    const std::uint8_t seen = down_;
    down_ &= ~releaseAfterPoll_;
    unseen_ = 0;
    releaseAfterPoll_ = 0;
    return seen;
}

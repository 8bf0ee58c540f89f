// The mouse buttons as the program's polls see them.
//
// Window events arrive in batches, so a quick click can be pressed and
// released between two polls of the program. A press is therefore held
// until a poll has seen it; its release takes effect after that poll.
#pragma once

#include <cstdint>

class ButtonLatch {
public:
    void Press(std::uint8_t button);
    void Release(std::uint8_t button);
    // All buttons up at once (the window lost the focus): no press is kept.
    void ReleaseAll();

    // The button bits for a poll; the poll has seen them afterwards.
    std::uint8_t Poll();

private:
    std::uint8_t down_ = 0;
    std::uint8_t unseen_ = 0;          // pressed since the last poll
    std::uint8_t releaseAfterPoll_ = 0;  // released before a poll saw the press
};

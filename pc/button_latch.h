// The mouse buttons as the program's pointer reads see them.
//
// Window events arrive in batches, so a quick click can be pressed and
// released between two of the program's reads, and one batch may hold
// several clicks. The program reads the pointer's position and its buttons
// with the same driver call, and a pass of its loops makes a few of those
// calls for the position (the buttons it draws light up under the pointer)
// before the one that tests the button. So each change of the buttons is
// shown, in the order the changes came, for at least kReadsPerChange reads:
// a press however short is seen as a held one by more reads than any pass
// makes, while a press held longer than that is released with its event.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class ButtonLatch {
public:
    static constexpr int kReadsPerChange = 8;

    void Press(std::uint8_t button);
    void Release(std::uint8_t button);
    // All buttons up at once (the window lost the focus): no press is kept.
    void ReleaseAll();

    // The button bits for one read of the driver.
    std::uint8_t Poll();

private:
    void Change(std::uint8_t buttons);
    std::uint8_t Latest() const { return queued_ ? queue_[queued_ - 1] : shown_; }

    // Changes that no read has shown yet, oldest first. A batch with more
    // than fit keeps the newest state in the last place.
    static constexpr std::size_t kMaxQueued = 16;
    std::array<std::uint8_t, kMaxQueued> queue_{};
    std::size_t queued_ = 0;

    std::uint8_t shown_ = 0;
    int reads_ = kReadsPerChange;  // reads that have shown `shown_`
};

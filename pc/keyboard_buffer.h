// The BIOS keyboard buffer: keystrokes wait here in order until the program
// reads them. Like the PC's, it holds at most 15; further keys are dropped.
#pragma once

#include <cstddef>
#include <deque>

#include "dos/platform.h"

class KeyboardBuffer {
public:
    static constexpr std::size_t kCapacity = 15;

    // False when the buffer was full and the keystroke was dropped.
    bool Push(Keystroke key) {
        if (keys_.size() >= kCapacity) return false;
        keys_.push_back(key);
        return true;
    }
    bool Empty() const { return keys_.empty(); }
    Keystroke Pop() {
        Keystroke key = keys_.front();
        keys_.pop_front();
        return key;
    }
    void Clear() { keys_.clear(); }

private:
    std::deque<Keystroke> keys_;
};

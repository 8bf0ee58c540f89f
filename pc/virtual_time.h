// Virtual time, for a machine that runs the program as fast as it can (the
// headless runner, the web edition's fast path): the retrace comes and goes
// with every read of the status, and the program has settled once it has
// polled its input kSettlePolls times with nothing new.
#pragma once

class VirtualTime {
public:
    static constexpr int kSettlePolls = 64;

    // A read of the retrace status: "drawing" and "retrace" alternate, the
    // first read finding the display drawing; so a retrace wait takes
    // exactly one frame.
    bool ReadRetrace() {
        inRetrace_ = !inRetrace_;
        return inRetrace_;
    }

    // An input poll; true when it settles the program (and the count starts
    // again).
    bool Poll() {
        if (++polls_ < kSettlePolls) return false;
        polls_ = 0;
        return true;
    }
    // New input, or the program waits for a key that is not there: the
    // count starts again.
    void Restart() { polls_ = 0; }

private:
    bool inRetrace_ = true;
    int polls_ = 0;
};

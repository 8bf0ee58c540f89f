// The way to one screen of the magazine, taken at full speed: the steps a
// reader takes from the title (a key, then clicks), each handed over once
// the program has settled (virtual_time.h), as in the headless runner.
// While a path runs the machine (PacedBackend) waits neither for retraces
// nor for its host, so a reader who opens a link to a screen, or an editor
// whose saved change restarts the magazine, finds the screen there at once.
#pragma once

#include <cstddef>
#include <vector>

#include "pc/virtual_time.h"

class FastPath {
public:
    struct Step {
        enum class Kind { None, Key, Press, Release } kind = Kind::None;
        int x = 0, y = 0;  // mouse coordinates of a press
        bool operator==(const Step&) const = default;
    };

    // No steps: a run starts at the title as usual.
    void Clear();
    // Enter at the title, which leads to the main menu; then a click at
    // each point given.
    void LeaveTitle();
    void AddClick(int x, int y);

    // The steps not taken yet.
    std::vector<Step> Steps() const { return {steps_.begin() + static_cast<std::ptrdiff_t>(next_), steps_.end()}; }

    // Starts the steps, if there are any.
    void Start();
    // Until the program has settled after the last step.
    bool Running() const { return running_; }

    // The program polled its input: the step to take now, if any.
    Step Polled();
    // The program waits for a key that is not there: it has settled.
    Step Settled();

    // A read of the retrace status while the path runs.
    bool ReadRetrace() { return time_.ReadRetrace(); }

private:
    Step Next();

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    VirtualTime time_;
    bool running_ = false;
};

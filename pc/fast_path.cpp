/*
 * Keeps the path as a flat list of steps with a cursor. Polled hands out the next step only once
 * time_.Poll agrees, while Settled restarts the virtual clock and hands it out at once.
 */
#include "pc/fast_path.h"

void FastPath::Clear() {
    steps_.clear();
    next_ = 0;
    running_ = false;
}

void FastPath::LeaveTitle() { steps_.push_back({Step::Kind::Key}); }

void FastPath::AddClick(int x, int y) {
    steps_.push_back({Step::Kind::Press, x, y});
    steps_.push_back({Step::Kind::Release, x, y});
}

void FastPath::Start() {
    if (steps_.empty()) return;
    next_ = 0;
    time_.Restart();
    running_ = true;
}

FastPath::Step FastPath::Polled() {
    if (!running_ || !time_.Poll()) return {};
    return Next();
}

FastPath::Step FastPath::Settled() {
    time_.Restart();
    return Next();
}

FastPath::Step FastPath::Next() {
    // One call past the last step clears the path, so Running turns false and a None step comes
    // back.
    if (next_ == steps_.size()) {
        Clear();
        return {};
    }
    return steps_[next_++];
}

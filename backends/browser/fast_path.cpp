/*
 * Queues input steps (a key, or a press then a release for each click) and, once started, hands
 * them out one at a time, one for each kSettlePolls polls, with an empty step between; after the
 * last one it stops and clears the queue.
 */
#include "backends/browser/fast_path.h"

void FastPath::Clear() {
    steps_.clear();
    running_ = false;
}

void FastPath::LeaveTitle() { steps_.push_back({Step::Kind::Key}); }

void FastPath::AddClick(int x, int y) {
    steps_.push_back({Step::Kind::Press, x, y});
    steps_.push_back({Step::Kind::Release, x, y});
}

void FastPath::Start() {
    // An empty queue does not start, so running_ stays as it was.
    if (steps_.empty()) return;
    next_ = 0;
    polls_ = 0;
    running_ = true;
}

FastPath::Step FastPath::Polled() {
    if (!running_ || ++polls_ < kSettlePolls) return {};
    return Settled();
}

FastPath::Step FastPath::Settled() {
    polls_ = 0;
    if (next_ == steps_.size()) {
        running_ = false;
        steps_.clear();
        return {};
    }
    return steps_[next_++];
}

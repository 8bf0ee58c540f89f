/*
 * Tests the stop-signal catcher against the real sigaction state. CatchStopSignals installs
 * handlers, and a raised SIGINT, SIGTERM or SIGHUP is recorded. StopSignal reports the first one
 * recorded, TakeStopSignal consumes it once, and ReleaseStopSignals restores the earlier handlers
 * and clears the record. A signal found ignored stays ignored, and one pending while blocked is
 * seen as catching starts.
 */
#include "lib/cli/stop_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <csignal>

namespace {

using Handler = void (*)(int);

// A null new action makes sigaction only report the current handler, leaving it unchanged.
Handler HandlerOf(int signal) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

TEST(StopSignals, EachIsNotedAndTakenOnceThenTheEarlierHandlersComeBack) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const Handler earlier = HandlerOf(signal);
        CatchStopSignals();
        EXPECT_NE(HandlerOf(signal), earlier);
        // Nothing has been raised yet, so there is nothing to take.
        EXPECT_FALSE(TakeStopSignal(signal));
        std::raise(signal);
        // A different signal comes second, so the check below shows that the first one is kept,
        // not the latest.
        std::raise(signal == SIGINT ? SIGTERM : SIGINT);
        EXPECT_EQ(StopSignal(), signal) << "the first that came";
        EXPECT_TRUE(TakeStopSignal(signal));
        EXPECT_FALSE(TakeStopSignal(signal)) << "once";
        EXPECT_EQ(StopSignal(), signal);
        ReleaseStopSignals();
        EXPECT_EQ(HandlerOf(signal), earlier) << signal;
        EXPECT_EQ(StopSignal(), 0);
    }
}

// As under nohup, or in a background job: the program's start found the
// signal ignored, and it stays so while the program runs and after.
TEST(StopSignals, OneStartedIgnoredStaysIgnored) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // The runner's own handler is kept so it can be put back at the end of this case.
        const Handler earlier = std::signal(signal, SIG_IGN);
        CatchStopSignals();
        EXPECT_EQ(HandlerOf(signal), SIG_IGN) << signal;
        std::raise(signal);
        EXPECT_EQ(StopSignal(), 0);
        EXPECT_FALSE(TakeStopSignal(signal));
        ReleaseStopSignals();
        EXPECT_EQ(HandlerOf(signal), SIG_IGN);
        std::signal(signal, earlier);
    }
}

TEST(StopSignals, OneBlockedBeforeIsTakenAtOnce) {
    sigset_t set, old;
    sigemptyset(&set);
    sigaddset(&set, SIGHUP);
    sigprocmask(SIG_BLOCK, &set, &old);
    std::raise(SIGHUP);  // pending while blocked
    // The mask still blocks SIGHUP until the end, so the catcher must find the already pending
    // signal by itself.
    CatchStopSignals();
    EXPECT_EQ(StopSignal(), SIGHUP);
    ReleaseStopSignals();
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

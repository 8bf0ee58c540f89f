/*
 * Keeps a flag for each of the three stop signals, set by the handler, and the first signal seen;
 * the handler touches only sig_atomic_t values. CatchStopSignals saves each previous action before
 * installing Note, so that ReleaseStopSignals can restore it, and it must come first.
 */
#include "lib/cli/stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <iterator>

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kCount = std::size(kStopSignals);

volatile std::sig_atomic_t firstSignal = 0;
volatile std::sig_atomic_t arrived[kCount] = {};
struct sigaction before[kCount];

std::size_t IndexOf(int signal) {
    std::size_t index = 0;
    while (index + 1 < kCount && kStopSignals[index] != signal) ++index;
    return index;
}

void Note(int signal) {
    if (firstSignal == 0) firstSignal = signal;
    arrived[IndexOf(signal)] = 1;
}

}  // namespace

void CatchStopSignals() {
    firstSignal = 0;
    sigset_t set;
    sigemptyset(&set);
    for (std::size_t i = 0; i < kCount; ++i) {
        arrived[i] = 0;
        sigaction(kStopSignals[i], nullptr, &before[i]);
        if (before[i].sa_handler != SIG_IGN) std::signal(kStopSignals[i], Note);
        sigaddset(&set, kStopSignals[i]);
    }
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void ReleaseStopSignals() {
    for (std::size_t i = 0; i < kCount; ++i) sigaction(kStopSignals[i], &before[i], nullptr);
    firstSignal = 0;
}

int StopSignal() { return firstSignal; }

bool TakeStopSignal(int signal) {
    volatile std::sig_atomic_t& flag = arrived[IndexOf(signal)];
    if (flag == 0) return false;
    flag = 0;
    return true;
}

void EndByStopSignal(int signal) {
    std::signal(signal, SIG_DFL);
    raise(signal);
    // This is 128 plus the signal number, as shells report a signal death: SIGTERM, 15, gives 143.
    _exit(128 + signal);  // only when the signal is ignored after all
}

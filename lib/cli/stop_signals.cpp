#include "lib/cli/stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t stopSignal = 0;

void Note(int signal) {
    if (stopSignal == 0) stopSignal = signal;
}

}  // namespace

void CatchStopSignals() {
    stopSignal = 0;
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kStopSignals) {
        if (std::signal(signal, Note) == SIG_IGN) std::signal(signal, SIG_IGN);
        sigaddset(&set, signal);
    }
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void ReleaseStopSignals() {
    for (const int signal : kStopSignals) {
        if (std::signal(signal, SIG_DFL) == SIG_IGN) std::signal(signal, SIG_IGN);
    }
    stopSignal = 0;
}

int StopSignal() { return stopSignal; }

void EndByStopSignal(int signal) {
    std::signal(signal, SIG_DFL);
    raise(signal);
    _exit(128 + signal);  // only when the signal is ignored after all
}

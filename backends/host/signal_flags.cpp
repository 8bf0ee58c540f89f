/*
 * Turns SIGINT, SIGTERM and SIGHUP into two flags that the handlers set and the main flow reads
 * and clears; SIGHUP shares the termination flag. InstallSignalFlags clears both flags and records
 * the handlers it replaces, and RestoreSignalHandlers puts back whatever was recorded.
 */
#include "backends/host/signal_flags.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t interruptRequested = 0;
volatile std::sig_atomic_t terminationRequested = 0;

using SignalHandler = void (*)(int);
SignalHandler previousInterruptHandler = SIG_DFL;
SignalHandler previousTerminationHandler = SIG_DFL;
SignalHandler previousHangUpHandler = SIG_DFL;

void FlagInterrupt(int) { interruptRequested = 1; }
void FlagTermination(int) { terminationRequested = 1; }

// Clears the flag when it is set, so several signals that arrive before one call are reported as a
// single request.
bool Take(volatile std::sig_atomic_t& flag) {
    if (flag == 0) return false;
    flag = 0;
    return true;
}

}  // namespace

void InstallSignalFlags() {
    // Clears requests left from an earlier install, so a signal from a previous run is not
    // reported in this one.
    interruptRequested = 0;
    terminationRequested = 0;
    previousInterruptHandler = std::signal(SIGINT, FlagInterrupt);
    previousTerminationHandler = std::signal(SIGTERM, FlagTermination);
    // A closed terminal ends the run like SIGTERM, unless hang-ups are
    // ignored (as under nohup).
    previousHangUpHandler = std::signal(SIGHUP, FlagTermination);
    if (previousHangUpHandler == SIG_IGN) std::signal(SIGHUP, SIG_IGN);
}

void RestoreSignalHandlers() {
    std::signal(SIGINT, previousInterruptHandler);
    std::signal(SIGTERM, previousTerminationHandler);
    std::signal(SIGHUP, previousHangUpHandler);
}

bool TakeInterruptRequest() { return Take(interruptRequested); }
bool TakeTerminationRequest() { return Take(terminationRequested); }

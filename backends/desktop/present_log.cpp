/*
 * Reads the environment to decide whether the present trace is on, and writes one trace line per
 * call, taking wall-clock time, DAC brightness and process CPU time at the moment of the call.
 */
#include "backends/desktop/present_log.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>

bool LogWanted(const char* variable) {
    const char* setting = std::getenv(variable);
    // An unset, empty or exactly "0" value means off; "00" or "false" still count as on.
    return setting != nullptr && *setting != '\0' && std::strcmp(setting, "0") != 0;
}

bool PresentLogWanted() { return LogWanted("NEWSMAG_PRESENT_LOG"); }

void LogPresent(const DacTable* dac) {
    const long level = dac != nullptr ? std::accumulate(dac->begin(), dac->end(), 0L) : 0L;
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const long long cpuMicros = static_cast<long long>(cpu.tv_sec) * 1000000 + cpu.tv_nsec / 1000;
    std::fprintf(stderr, "present %lld %ld %lld\n", static_cast<long long>(micros), level, cpuMicros);
}

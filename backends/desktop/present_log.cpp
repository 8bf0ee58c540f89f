#include "backends/desktop/present_log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>

bool PresentLogWanted() {
    const char* setting = std::getenv("NEWSMAG_PRESENT_LOG");
    return setting != nullptr && *setting != '\0' && std::strcmp(setting, "0") != 0;
}

void LogPresent(const DacTable* dac) {
    const long level = dac != nullptr ? std::accumulate(dac->begin(), dac->end(), 0L) : 0L;
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
    std::fprintf(stderr, "present %lld %ld\n", static_cast<long long>(micros), level);
}

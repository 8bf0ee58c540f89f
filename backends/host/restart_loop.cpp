/*
 * Runs the program again and again, starting each halted run on the path next gives, until one
 * ends.
 */
#include "backends/host/restart_loop.h"

#include <utility>

RunResult RunUntilEnded(FastPath first, const RunAlong& run, const NextPath& next) {
    FastPath path = std::move(first);
    for (;;) {
        const RunResult result = run(std::move(path));
        if (result.ended || !next) return result;
        path = next();
    }
}

/*
 * Writes text to descriptor 1 in a loop that survives partial writes and EINTR; PrintOrFail turns
 * a failure into a message and the exit status.
 */
#include "lib/files/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string WriteStandardOutput(std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = write(STDOUT_FILENO, text.data(), text.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::string("cannot write standard output: ") + std::strerror(errno);
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return {};
}

int PrintOrFail(std::string_view program, std::string_view text) {
    const std::string error = WriteStandardOutput(text);
    if (error.empty()) return 0;
    // %.*s because program is a string_view, which need not end in a null.
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), error.c_str());
    return kStandardOutputFailed;
}

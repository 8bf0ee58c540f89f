// A tool's standard output, written straight to its descriptor so that a
// failure (a full disk, a closed descriptor) is seen at once and with its
// reason, and never lost in a buffer flushed at exit.
#pragma once

#include <string>
#include <string_view>

// Exit status of a tool whose standard output failed.
inline constexpr int kStandardOutputFailed = 1;

// Returns "" or "cannot write standard output: REASON".
std::string WriteStandardOutput(std::string_view text);

// Writes text; returns 0, or kStandardOutputFailed after saying
// "PROGRAM: cannot write standard output: REASON" on standard error.
int PrintOrFail(std::string_view program, std::string_view text);

// What the fuzz targets check beyond the sanitizers.
#pragma once

#include <cstdlib>
#include <string_view>

inline void Require(bool condition) {
    if (!condition) std::abort();
}

// A message a user reads: printable ASCII only (offending text comes
// escaped), and short however long the offending text was.
inline void RequireReadableMessage(std::string_view message, std::size_t maxLength) {
    Require(message.size() <= maxLength);
    for (const char ch : message) Require(ch >= ' ' && ch < 127);
}

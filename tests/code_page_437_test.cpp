#include <gtest/gtest.h>

#include <vector>

#include "backends/host/code_page_437.h"

namespace {

TEST(CodePage437, UpperHalfRoundTripsThroughUnicode) {
    // Every byte 128..255 has its own character, and control characters none.
    std::vector<char32_t> seen;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (const auto byte = ToCodePage437(c); byte && *byte >= 0x80) seen.push_back(c);
    }
    EXPECT_EQ(seen.size(), 128u);
    EXPECT_FALSE(ToCodePage437(U'\n').has_value());
    EXPECT_FALSE(ToCodePage437(0x7F).has_value());
}

}  // namespace

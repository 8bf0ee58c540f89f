// Whole decimal numbers as people write them in command lines, scripts and
// text files: ASCII digits only (no '+', no spaces, no other bases), the
// whole text. What else a number may be is the reader's rule.
#pragma once

#include <cstddef>
#include <string_view>

struct NumberRule {
    long long smallest = 0;
    long long largest = 0;
    bool minus = false;          // a '-' may lead the digits (before the range is checked: "-0" is 0)
    std::size_t mostDigits = 0;  // 0: any number of digits
};

struct DecimalNumber {
    enum class Problem { kNone, kNotANumber, kOutsideRange };
    Problem problem = Problem::kNotANumber;
    long long value = 0;

    bool Valid() const { return problem == Problem::kNone; }
};

DecimalNumber ParseNumber(std::string_view text, const NumberRule& rule);

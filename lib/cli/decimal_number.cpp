/*
 * Checks the shape first (a leading '-' where allowed, then ASCII digits only, no more than
 * mostDigits of them), then converts with from_chars and checks the range.
 */
#include "lib/cli/decimal_number.h"

#include <algorithm>
#include <charconv>
#include <system_error>

DecimalNumber ParseNumber(std::string_view text, const NumberRule& rule) {
    using Problem = DecimalNumber::Problem;
    const std::string_view digits = rule.minus && text.starts_with('-') ? text.substr(1) : text;
    const bool allDigits = std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits.empty() || !allDigits || (rule.mostDigits != 0 && digits.size() > rule.mostDigits)) {
        return {Problem::kNotANumber, 0};
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reads the '-' itself, and a value too large for long long fails here as outside
    // the range.
    if (error != std::errc{} || value < rule.smallest || value > rule.largest) return {Problem::kOutsideRange, 0};
    return {Problem::kNone, value};
}

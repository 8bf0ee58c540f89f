// One reading of whole decimal numbers, each reader with its own rule:
// what every reader takes and refuses.
#include <gtest/gtest.h>

#include <string_view>

#include "backends/host/command_line.h"
#include "backends/headless/replay_script.h"
#include "issue/assets/text_lines.h"
#include "issue/pages/source_lines.h"
#include "lib/cli/decimal_number.h"

namespace {

using Problem = DecimalNumber::Problem;

// A case: a label for failure messages, the reader's rule, the text, the problem expected and the
// value, which is 0 whenever the text is refused.
struct Case {
    std::string_view rule;
    NumberRule numbers;
    std::string_view text;
    Problem problem;
    long long value;  // 0 when refused
};

// Script numbers run 0..255; leading zeros and "-0" pass, but a '+' does not.
const NumberRule kScriptKey = ScriptNumberRule(255);
// Asset numbers take at most three digits and no sign, so "0007" and "-0" fail as not a number
// rather than as out of range.
const NumberRule kFontValue = SmallNumberRule(255);

// Form is checked before range. "-1" for a window side is not a number at all, since that rule
// takes no sign, while "0" is a number outside 1..8192. A 20-digit page number, too long even for
// long long, still counts as out of range, not as a malformed number.
const Case kCases[] = {
    // The runner's scripts: key codes 0..255 (mouse coordinates alike).
    {"script", kScriptKey, "0", Problem::kNone, 0},
    {"script", kScriptKey, "255", Problem::kNone, 255},
    {"script", kScriptKey, "007", Problem::kNone, 7},
    {"script", kScriptKey, "-0", Problem::kNone, 0},
    {"script", kScriptKey, "256", Problem::kOutsideRange, 0},
    {"script", kScriptKey, "-1", Problem::kOutsideRange, 0},
    {"script", kScriptKey, "+1", Problem::kNotANumber, 0},
    {"script", kScriptKey, "0x10", Problem::kNotANumber, 0},
    {"script", kScriptKey, "", Problem::kNotANumber, 0},
    // Page files and the catalogue: 16-bit numbers.
    {"page", kPageNumberRule, "-32768", Problem::kNone, -32768},
    {"page", kPageNumberRule, "32767", Problem::kNone, 32767},
    {"page", kPageNumberRule, "32768", Problem::kOutsideRange, 0},
    {"page", kPageNumberRule, "-32769", Problem::kOutsideRange, 0},
    {"page", kPageNumberRule, "99999999999999999999", Problem::kOutsideRange, 0},
    {"page", kPageNumberRule, "-99999999999999999999", Problem::kOutsideRange, 0},
    {"page", kPageNumberRule, "-", Problem::kNotANumber, 0},
    {"page", kPageNumberRule, "--5", Problem::kNotANumber, 0},
    {"page", kPageNumberRule, "+5", Problem::kNotANumber, 0},
    {"page", kPageNumberRule, "5x", Problem::kNotANumber, 0},
    {"page", kPageNumberRule, "1.5", Problem::kNotANumber, 0},
    // Palettes and font descriptions: at most three digits, no sign.
    {"asset", kFontValue, "255", Problem::kNone, 255},
    {"asset", kFontValue, "007", Problem::kNone, 7},
    {"asset", kFontValue, "0007", Problem::kNotANumber, 0},
    {"asset", kFontValue, "256", Problem::kOutsideRange, 0},
    {"asset", SmallNumberRule(63), "64", Problem::kOutsideRange, 0},
    {"asset", kFontValue, "-0", Problem::kNotANumber, 0},
    {"asset", kFontValue, "+1", Problem::kNotANumber, 0},
    // The window's --window sides.
    {"window", kWindowSideRule, "1", Problem::kNone, 1},
    {"window", kWindowSideRule, "01920", Problem::kNone, 1920},
    {"window", kWindowSideRule, "8192", Problem::kNone, 8192},
    {"window", kWindowSideRule, "0", Problem::kOutsideRange, 0},
    {"window", kWindowSideRule, "8193", Problem::kOutsideRange, 0},
    {"window", kWindowSideRule, "-1", Problem::kNotANumber, 0},
    {"window", kWindowSideRule, " 1", Problem::kNotANumber, 0},
};

// Both the problem and the value are compared, so a refused text must also leave the value at 0.
TEST(DecimalNumber, EachReaderTakesItsNumbersAndRefusesTheRest) {
    for (const Case& c : kCases) {
        const DecimalNumber number = ParseNumber(c.text, c.numbers);
        EXPECT_EQ(number.problem, c.problem) << c.rule << " '" << c.text << "'";
        EXPECT_EQ(number.value, c.value) << c.rule << " '" << c.text << "'";
    }
}

}  // namespace

// The line syntax that the page files and the catalogue share: fields
// separated by spaces or tabs, then '|' and a text kept exactly; '#' before
// the '|' starts a comment.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/cli/decimal_number.h"

struct LineParts {
    std::vector<std::string_view> fields;
    std::optional<std::string_view> text;
};

LineParts SplitLine(std::string_view line);

// Calls each with the number (from 1) and text of every line; a CR before
// the LF is no text, since editors on DOS and Windows end lines with CR LF.
void ForEachLine(std::string_view text,
                 const std::function<void(int number, std::string_view line)>& each);

// The problem of a file saved with the line ends of the classic Mac OS (a
// CR alone), which would read as one long line, or "".
std::string CrAloneProblem(std::string_view text);

// The first byte past ASCII as "byte 12 of the line, 0xC3, is not ASCII; ...",
// or an empty string for a plain ASCII line.
std::string NonAsciiProblem(std::string_view line);

// Every number of these files is a 16-bit argument of the program's drawing
// and hit-test calls, so it must lie in this range; arithmetic on numbers
// that passed cannot overflow.
inline constexpr int kSmallestNumber = -32768;
inline constexpr int kLargestNumber = 32767;
inline constexpr NumberRule kPageNumberRule{kSmallestNumber, kLargestNumber, true};

// The field's value, or nothing with problem set to "WHAT 'FIELD' is not a
// number" or "... is outside -32768..32767".
std::optional<int> NumberField(std::string_view what, std::string_view field, std::string& problem);

// True when field starts like a number: a digit or a sign.
bool StartsLikeANumber(std::string_view field);

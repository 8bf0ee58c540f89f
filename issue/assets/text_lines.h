// Splitting the converter's small text formats into words: `#` at the start
// of a word begins a comment that runs to the end of the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lib/cli/decimal_number.h"

struct TextLine {
    int number = 0;  // from 1
    std::vector<std::string> words;
    bool comment = false;  // the words end at a '#'
};

// The whole text of a file; throws AssetError naming it when it cannot be
// read or is over the size limit.
std::string ReadTextFile(const std::string& path);

// The lines of a text that hold words.
std::vector<TextLine> SplitTextLines(std::string_view text);

// The numbers of these files (palette indices and colours, font sizes and
// pixel values): at most three digits, no sign, in 0..largest.
constexpr NumberRule SmallNumberRule(int largest) { return {0, largest, false, 3}; }

// The number in word by that rule, or -1.
int SmallNumber(const std::string& word, int largest);

// "PATH:LINE: problem"
std::string LineMessage(const std::string& path, int line, const std::string& problem);

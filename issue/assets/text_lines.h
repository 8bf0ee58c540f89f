// Splitting the converter's small text formats into words: `#` at the start
// of a word begins a comment that runs to the end of the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TextLine {
    int number = 0;  // from 1
    std::vector<std::string> words;
};

// The whole text of a file; throws AssetError naming it when it cannot be
// read or is over the size limit.
std::string ReadTextFile(const std::string& path);

// The lines of a text that hold words.
std::vector<TextLine> SplitTextLines(std::string_view text);

// A decimal number of at most three digits in 0..limit, or -1.
int ParseNumber(const std::string& word, int limit);

// "PATH:LINE: problem"
std::string LineMessage(const std::string& path, int line, const std::string& problem);

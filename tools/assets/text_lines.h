// Splitting the converter's small text formats into words: `#` at the start
// of a word begins a comment that runs to the end of the line.
#pragma once

#include <string>
#include <vector>

struct TextLine {
    int number = 0;  // from 1
    std::vector<std::string> words;
};

// The lines of the file that hold words; throws AssetError when the file
// cannot be read.
std::vector<TextLine> ReadTextLines(const std::string& path);

// A decimal number of at most three digits in 0..limit, or -1.
int ParseNumber(const std::string& word, int limit);

// "PATH:LINE: problem"
std::string LineMessage(const std::string& path, int line, const std::string& problem);

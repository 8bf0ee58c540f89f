/*
 * Reads the asset converter's text files as numbered lines of whitespace-separated words, and
 * supplies the number parser and the PATH:LINE message used to report their problems.
 */
#include "text_lines.h"

#include <fstream>
#include <sstream>

#include "asset_error.h"

std::vector<TextLine> ReadTextLines(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw AssetError(path + ": cannot open the file");
    }
    std::vector<TextLine> lines;
    std::string text;
    // number counts every line read, so skipped blank and comment lines still advance it and
    // messages point at the true line.
    for (int number = 1; std::getline(file, text); ++number) {
        std::istringstream stream(text);
        TextLine line{number, {}};
        std::string word;
        // Only a word's first character is tested: "a#b" is kept, while "#" or "#x" ends the line.
        while (stream >> word && word.front() != '#') {
            line.words.push_back(word);
        }
        if (!line.words.empty()) {
            lines.push_back(std::move(line));
        }
    }
    if (file.bad()) {
        throw AssetError(path + ": cannot read the file");
    }
    return lines;
}

int ParseNumber(const std::string& word, int limit) {
    // With at most three digits the value stays within 999 before the limit test; "007" reads as
    // 7, and a sign gives -1.
    if (word.empty() || word.size() > 3) {
        return -1;
    }
    int value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value <= limit ? value : -1;
}

std::string LineMessage(const std::string& path, int line, const std::string& problem) {
    return path + ":" + std::to_string(line) + ": " + problem;
}

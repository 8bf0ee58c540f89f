#include "issue/assets/text_lines.h"

#include <sstream>

#include "issue/assets/asset_error.h"
#include "lib/files/input_file.h"

std::string ReadTextFile(const std::string& path) {
    InputFile input = ReadInputFile(path, kTextInputLimit);
    if (!input.error.empty()) {
        throw AssetError(path + ": " + FailureText(input));
    }
    return std::move(input.text);
}

std::vector<TextLine> SplitTextLines(std::string_view text) {
    std::vector<TextLine> lines;
    std::istringstream file{std::string(text)};
    std::string lineText;
    for (int number = 1; std::getline(file, lineText); ++number) {
        std::istringstream stream(lineText);
        TextLine line{number, {}};
        std::string word;
        while (stream >> word && word.front() != '#') {
            line.words.push_back(word);
        }
        if (!line.words.empty()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

int SmallNumber(const std::string& word, int largest) {
    const DecimalNumber number = ParseNumber(word, SmallNumberRule(largest));
    return number.Valid() ? static_cast<int>(number.value) : -1;
}

std::string LineMessage(const std::string& path, int line, const std::string& problem) {
    return path + ":" + std::to_string(line) + ": " + problem;
}

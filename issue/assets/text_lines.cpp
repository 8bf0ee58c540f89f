/*
 * Reads and splits the converter's small text formats. ReadTextFile loads a whole file within
 * kTextInputLimit, SplitTextLines cuts the text into numbered lines of words, SmallNumber reads a
 * word under SmallNumberRule, and LineMessage formats the errors the callers throw.
 */
#include "issue/assets/text_lines.h"

#include <algorithm>

#include "issue/assets/asset_error.h"
#include "lib/files/input_file.h"

std::string ReadTextFile(const std::string& path) {
    InputFile input = ReadRegularFile(path, kTextInputLimit);
    if (!input.error.empty()) {
        throw AssetError(path + ": " + FailureText(input));
    }
    return std::move(input.text);
}

// Without streams, whose locale machinery would more than double what the
// web edition downloads; white space is what isspace finds in the C locale.
std::vector<TextLine> SplitTextLines(std::string_view text) {
    constexpr const char* kSpace = " \t\n\v\f\r";
    std::vector<TextLine> lines;
    for (int number = 1; !text.empty(); ++number) {
        // find gives npos on a last line without a newline; clamping to the size takes that line
        // whole.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view rest = text.substr(0, end);
        // Skips the newline, or empties the text after the last line, which ends the loop; "a\n"
        // yields one line, not two.
        text.remove_prefix(std::min(end + 1, text.size()));
        TextLine line{number, {}};
        for (;;) {
            const std::size_t start = rest.find_first_not_of(kSpace);
            if (start == std::string_view::npos) break;
            // A '#' counts only where a word would start, so "a#b" stays one word.
            if (rest[start] == '#') {
                line.comment = true;
                break;
            }
            rest.remove_prefix(start);
            const std::size_t length = std::min(rest.find_first_of(kSpace), rest.size());
            line.words.emplace_back(rest.substr(0, length));
            rest.remove_prefix(length);
        }
        // Blank and comment-only lines are dropped but still counted, so numbers match the
        // editor's.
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

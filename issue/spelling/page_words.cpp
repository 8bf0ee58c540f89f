/*
 * Collects the words that the spelling check looks up. Each line's text after '|' is cut at spaces
 * and tabs, pieces that look like addresses, paths, numbers or file names are dropped, and the
 * others give runs of letters. WordListWords reads a word list through the same line walk.
 */
#include "issue/spelling/page_words.h"

#include <algorithm>
#include <cctype>

#include "issue/pages/source_lines.h"

namespace {

// isalpha may accept bytes above 127 in some locales; the mask keeps only ASCII letters.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 && (c & 0x80) == 0; }

// An address, a path, a number or a file name rather than words.
bool IsNoWords(std::string_view piece) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const char c = piece[i];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '@' || c == '/' || c == '\\' || c == '_') return true;
        // A '.' counts only between two letters, so README.TXT is skipped but a sentence's final
        // "END." still gives END.
        if (c == '.' && i > 0 && i + 1 < piece.size() && IsLetter(piece[i - 1]) && IsLetter(piece[i + 1])) {
            return true;
        }
    }
    return false;
}

void AddWords(int line, std::string_view piece, std::vector<PageWord>& words) {
    std::size_t pos = 0;
    while (pos < piece.size()) {
        while (pos < piece.size() && !IsLetter(piece[pos])) ++pos;
        std::size_t end = pos;
        // An apostrophe joins only when a letter follows: DON'T is one word, while DOGS' ends at
        // S.
        while (end < piece.size() && (IsLetter(piece[end]) || (piece[end] == '\'' && end + 1 < piece.size() &&
                                                                IsLetter(piece[end + 1])))) {
            ++end;
        }
        // Runs of one letter, such as A or I, are not kept.
        if (end - pos > 1) words.push_back({line, std::string(piece.substr(pos, end - pos))});
        pos = end;
    }
}

// Calls each with every piece of text between spaces and tabs.
template <typename Each>
void ForEachPiece(std::string_view text, Each each) {
    std::size_t pos = 0;
    while ((pos = text.find_first_not_of(" \t", pos)) != std::string_view::npos) {
        const std::size_t end = std::min(text.find_first_of(" \t", pos), text.size());
        each(text.substr(pos, end - pos));
        pos = end;
    }
}

}  // namespace

std::vector<PageWord> PageTextWords(std::string_view fileText) {
    std::vector<PageWord> words;
    ForEachLine(fileText, [&words](int number, std::string_view line) {
        const LineParts parts = SplitLine(line);
        // A line without a '|' has no text, and so no words.
        if (!parts.text) return;
        ForEachPiece(*parts.text, [&](std::string_view piece) {
            if (!IsNoWords(piece)) AddWords(number, piece, words);
        });
    });
    return words;
}

std::vector<std::string> WordListWords(std::string_view text) {
    std::vector<std::string> words;
    ForEachLine(text, [&words](int, std::string_view line) {
        // find gives npos on a line without '#', and substr then keeps the whole line.
        ForEachPiece(line.substr(0, line.find('#')), [&words](std::string_view word) { words.emplace_back(word); });
    });
    return words;
}

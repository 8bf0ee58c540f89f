// How a screen's ending is spelled in the page files and the catalogue, and
// in the generated C++ source: one table for the parser, the checker and
// the code generator.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/page_model.h"

struct EndingWord {
    ScreenEnding ending;
    std::string_view word;  // in the files
    std::string_view code;  // in the generated source
};

inline constexpr std::array<EndingWord, 3> kEndingWords = {{
    {ScreenEnding::NextWait, "next", "ScreenEnding::NextWait"},
    {ScreenEnding::NextMenuWait, "next-menu", "ScreenEnding::NextMenuWait"},
    {ScreenEnding::ExitWait, "exit", "ScreenEnding::ExitWait"},
}};

inline std::optional<ScreenEnding> EndingNamed(std::string_view word) {
    for (const EndingWord& entry : kEndingWords) {
        if (entry.word == word) return entry.ending;
    }
    return std::nullopt;
}

inline const EndingWord& WordsOf(ScreenEnding ending) {
    for (const EndingWord& entry : kEndingWords) {
        if (entry.ending == ending) return entry;
    }
    return kEndingWords.back();
}

// For messages: "next, next-menu or exit".
inline std::string EndingChoices() {
    std::string choices;
    for (std::size_t i = 0; i < kEndingWords.size(); ++i) {
        if (i > 0) choices += i + 1 == kEndingWords.size() ? " or " : ", ";
        choices += kEndingWords[i].word;
    }
    return choices;
}

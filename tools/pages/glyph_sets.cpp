/*
 * Tests which characters the grid and title fonts can draw, and turns the characters that fail
 * into text for problem messages. GridFontDraws and TitleFontDraws check letter and digit ranges
 * and a punctuation list. ShownCharacter and GridFontLacks format the characters that fail.
 */
#include "tools/pages/glyph_sets.h"

#include <cstdio>

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool GridFontDraws(char c) {
    constexpr std::string_view kPunctuation = " !#&'()*+,-./:=?@\\_";
    return IsUpper(c) || IsLower(c) || IsDigit(c) || kPunctuation.find(c) != std::string_view::npos;
}

const char* const kTitleFontCharacters = "A-Z 0-9 ! ' * , - . / : [ ] and space";

bool TitleFontDraws(char c) {
    constexpr std::string_view kPunctuation = " !'*,-./:[]";
    return IsUpper(c) || IsDigit(c) || kPunctuation.find(c) != std::string_view::npos;
}

std::string ShownCharacter(char c) {
    // Space, control bytes, 127 and bytes above 127 (negative as a char) take the hex form, so a
    // space is shown as 0x20.
    if (c > ' ' && c < 127) return std::string("'") + c + "'";
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(c));
    return hex;
}

std::string GridFontLacks(std::string_view text, int firstColumn) {
    std::string missing;
    // Every failing position is listed, repeats included; '$' at index 2 with firstColumn 5 is
    // column 7.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (GridFontDraws(text[i])) continue;
        if (!missing.empty()) missing += ", ";
        missing += ShownCharacter(text[i]) + " (column " +
                   std::to_string(firstColumn + static_cast<int>(i)) + ")";
    }
    return missing;
}

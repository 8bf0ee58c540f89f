#include "tools/pages/glyph_sets.h"

#include <string_view>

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

// Which characters the program's fonts can draw: a page text may use no
// other, since a character without a glyph would leave an empty cell.
#pragma once

#include <string>
#include <string_view>

// The 8 x 8 grid font of the page lines (space included).
bool GridFontDraws(char c);

// The large title font; its space is the blank glyph it is given on loading.
bool TitleFontDraws(char c);

// For messages: "A-Z 0-9 ! ' * , - . / : [ ] and space".
extern const char* const kTitleFontCharacters;

// For messages: 'c' for a visible character, 0xNN for any other byte.
std::string ShownCharacter(char c);

// For messages: the characters of text, drawn from firstColumn on, that the
// grid font lacks, as "'$' (column 7), '[' (column 10)"; empty when none.
std::string GridFontLacks(std::string_view text, int firstColumn);

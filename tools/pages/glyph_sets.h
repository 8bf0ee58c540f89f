// Which characters the program's fonts can draw: a page text may use no
// other, since a character without a glyph would leave an empty cell.
#pragma once

// The 8 x 8 grid font of the page lines (space included).
bool GridFontDraws(char c);

// The large title font; its space is the blank glyph it is given on loading.
bool TitleFontDraws(char c);

// For messages: "A-Z 0-9 ! ' * , - . / : [ ] and space".
extern const char* const kTitleFontCharacters;

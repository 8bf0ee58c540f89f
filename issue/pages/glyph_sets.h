// Which characters the program's fonts can draw, and how wide a bitmap-font
// text comes out: a page text or label may use no other character, since a
// character without a glyph would leave an empty cell or a stray glyph.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "text/bitmap_font.h"

// The 8 x 8 grid font of the page lines (space included).
bool GridFontDraws(char c);

// True for a letter or digit whose grid glyph inks the last of its cell's
// eight pixel columns: in column 40 that is the screen's last pixel column,
// where such a glyph reads as cut off. (Punctuation there reads whole.)
bool GridGlyphReadsCutAtTheEdge(char c);

// For messages: what is wrong when text, drawn from firstColumn on, ends in
// column 40 on a glyph that reads as cut off; empty when nothing is.
std::string RightEdgeProblem(std::string_view text, long long firstColumn);

// For messages: 'c' for a visible character, 0xNN for any other byte.
std::string ShownCharacter(char c);

// For messages: the characters of text, drawn from firstColumn on, that the
// grid font lacks, as "'$' (column 7), '[' (column 10)"; empty when none.
std::string GridFontLacks(std::string_view text, long long firstColumn);

// A bitmap font as LoadFont fills the GlyphTable from its resource: the
// width of each code's glyph, the blank space included.
struct BitmapFontGlyphs {
    std::string_view name;  // for messages
    std::array<int, kLastGlyphCode - kFirstGlyphCode + 1> width{};
    std::array<bool, kLastGlyphCode - kFirstGlyphCode + 1> held{};
    int height = 0;  // of the tallest glyph
};

BitmapFontGlyphs GlyphsOf(std::string_view name, std::span<const std::uint8_t> resource);

// The fonts a set of page files is checked against: an issue's titles and
// labels may use the glyphs of that issue's own fonts, whichever fonts the
// program has in use.
struct PageFonts {
    BitmapFontGlyphs title;  // the large font of the page and menu titles
    BitmapFontGlyphs menu;   // the menu font of the items' labels
};
// From the fonts' resources (LargeFont and MenuFont, or an issue's).
PageFonts PageFontsOf(std::span<const std::uint8_t> largeFont, std::span<const std::uint8_t> menuFont);

// A code outside 32..93 is skipped by DrawFontText: it draws nothing and
// takes no room.
bool SkippedByBitmapFonts(char c);

// For messages: the distinct characters of text that the font has no glyph
// for, as "'e', '?'"; with skippedAllowed, characters that DrawFontText
// skips are not counted. Empty when none.
std::string BitmapFontLacks(const BitmapFontGlyphs& font, std::string_view text,
                            bool skippedAllowed);

// For messages: "A-Z 0-9 ! ' * , - . / : [ ] and space".
std::string BitmapFontCharacters(const BitmapFontGlyphs& font);

// The rightmost pixel column of text drawn from x, or x - 1 when it draws
// nothing; the pen moves by each glyph's width plus 1.
long long BitmapTextRight(const BitmapFontGlyphs& font, long long x, std::string_view text);

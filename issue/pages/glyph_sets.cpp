/*
 * Answers which characters the grid font and the bitmap fonts can draw, and where a bitmap text
 * ends. GlyphsOf rebuilds each bitmap font's width and held tables from its resource, including
 * the fallback for a missing space. BitmapFontLacks, BitmapFontCharacters and BitmapTextRight then
 * read those tables. The grid-font functions ask GridGlyphOf directly. Table lookups go through
 * EntryOf, which is meaningful only for codes from kFirstGlyphCode to kLastGlyphCode;
 * SkippedByBitmapFonts screens out all other codes.
 */
#include "issue/pages/glyph_sets.h"

#include <algorithm>
#include <cstdio>

#include "app/layout.h"
#include "text/grid_font.h"

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A code below kFirstGlyphCode would wrap to a huge index, so callers pass only codes that lie in
// range.
std::size_t EntryOf(char c) { return static_cast<std::size_t>(c - kFirstGlyphCode); }

}  // namespace

bool GridFontDraws(char c) {
    // Page files are ASCII: the font's one code past it is not theirs.
    const auto code = static_cast<unsigned char>(c);
    return code < 128 && GridGlyphOf(code) != nullptr;
}

bool GridGlyphReadsCutAtTheEdge(char c) {
    const GridGlyphRows* glyph = GridGlyphOf(static_cast<unsigned char>(c));
    // Bit 0 is a glyph's last pixel column.
    return (IsUpper(c) || IsLower(c) || IsDigit(c)) && glyph != nullptr &&
           std::any_of(glyph->begin(), glyph->end(), [](std::uint8_t bits) { return (bits & 1) != 0; });
}

std::string RightEdgeProblem(std::string_view text, long long firstColumn) {
    // Trailing spaces are ignored, and empty or all-space text has no problem. For example,
    // "Hello" drawn from column kGridColumns - 4 ends with 'o' in column kGridColumns and is
    // tested.
    const std::size_t last = text.find_last_not_of(' ');
    if (last == std::string_view::npos || firstColumn + static_cast<long long>(last) != kGridColumns ||
        !GridGlyphReadsCutAtTheEdge(text[last])) {
        return {};
    }
    return ShownCharacter(text[last]) + " in column " + std::to_string(kGridColumns) +
           " inks the screen's last pixel column and reads as cut off; end the text by column " +
           std::to_string(kGridColumns - 1) + " or on punctuation";
}

std::string ShownCharacter(char c) {
    // The printable range excludes the space itself, so a space shows as 0x20, not as quotes
    // around a blank.
    if (c > ' ' && c < 127) return std::string("'") + c + "'";
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(c));
    return hex;
}

// Each occurrence is listed with its own column, unlike BitmapFontLacks, which names each
// character only once.
std::string GridFontLacks(std::string_view text, long long firstColumn) {
    std::string missing;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (GridFontDraws(text[i])) continue;
        if (!missing.empty()) missing += ", ";
        missing += ShownCharacter(text[i]) + " (column " +
                   std::to_string(firstColumn + static_cast<long long>(i)) + ")";
    }
    return missing;
}

BitmapFontGlyphs GlyphsOf(std::string_view name, std::span<const std::uint8_t> resource) {
    BitmapFontGlyphs font{name, {}, {}, 0};
    ForEachGlyphRecord(resource, [&font](std::uint8_t code, std::uint8_t width, std::uint8_t height,
                                         const std::uint8_t*) {
        font.width[code - kFirstGlyphCode] = width;
        font.held[code - kFirstGlyphCode] = true;
        // The font's height is that of its tallest glyph, so a label's bottom row is judged by the
        // tallest glyph even if the label does not use it.
        font.height = std::max<int>(font.height, height);
    });
    // LoadFont makes a blank space as wide as "A" when the font has none.
    if (!font.held[EntryOf(kSpaceCode)]) {
        // The space copies both the template's width and its held flag, so a font without that
        // template glyph has no space either.
        font.width[EntryOf(kSpaceCode)] = font.width[EntryOf(kSpaceTemplateCode)];
        font.held[EntryOf(kSpaceCode)] = font.held[EntryOf(kSpaceTemplateCode)];
    }
    return font;
}

PageFonts PageFontsOf(std::span<const std::uint8_t> largeFont, std::span<const std::uint8_t> menuFont) {
    return {GlyphsOf("title font", largeFont), GlyphsOf("menu font", menuFont)};
}

bool SkippedByBitmapFonts(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < kFirstGlyphCode || code > kLastGlyphCode;
}

std::string BitmapFontLacks(const BitmapFontGlyphs& font, std::string_view text,
                            bool skippedAllowed) {
    std::string missing;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Codes outside the table are never looked up: for them, skippedAllowed alone decides
        // whether they count as missing.
        const bool lacks = SkippedByBitmapFonts(c) ? !skippedAllowed : !font.held[EntryOf(c)];
        // An earlier occurrence of the same character makes this one a repeat, so "eye" with 'e'
        // missing gives "'e'" once.
        if (!lacks || text.find(c) < i) continue;
        missing += (missing.empty() ? "" : ", ") + ShownCharacter(c);
    }
    return missing;
}

std::string BitmapFontCharacters(const BitmapFontGlyphs& font) {
    std::string list;
    const auto add = [&list](const std::string& part) { list += (list.empty() ? "" : " ") + part; };
    // Runs of letters and digits read as ranges, punctuation one by one.
    for (const auto& [first, last] : {std::pair{'A', 'Z'}, std::pair{'0', '9'}}) {
        for (char c = first; c <= last; ++c) {
            if (!font.held[EntryOf(c)]) continue;
            char end = c;
            while (end < last && font.held[EntryOf(static_cast<char>(end + 1))]) ++end;
            add(end > c ? std::string{c, '-', end} : std::string{c});
            c = end;
        }
    }
    // The loop starts one past kFirstGlyphCode, which is the space, because the space is added at
    // the end as " and space". Lower-case letters and punctuation are listed one by one.
    for (int code = kFirstGlyphCode + 1; code <= kLastGlyphCode; ++code) {
        const char c = static_cast<char>(code);
        if (font.held[EntryOf(c)] && !IsUpper(c) && !IsDigit(c)) add(std::string{c});
    }
    return list + (font.held[EntryOf(' ')] ? " and space" : "");
}

long long BitmapTextRight(const BitmapFontGlyphs& font, long long x, std::string_view text) {
    // right starts at x - 1 so that text drawing nothing reports that value. At x = 10, glyphs 5
    // and 3 wide give right 14 with the pen at 16, then right 18 with the pen at 20, so the result
    // is 18.
    long long pen = x, right = x - 1;
    for (const char c : text) {
        if (SkippedByBitmapFonts(c)) continue;
        const int width = font.width[EntryOf(c)];
        // A space moves the pen but never sets right, so trailing spaces do not widen the text. A
        // zero-width glyph still moves the pen by 1.
        if (c != ' ' && width > 0) right = pen + width - 1;
        pen += width + 1;
    }
    return right;
}

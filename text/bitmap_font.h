// The two multi-colour bitmap fonts: LargeFont (titles) and MenuFont (menu
// items). A font is loaded into the GlyphTable, drawn from, and freed again
// within one drawing step.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

inline constexpr int kFirstGlyphCode = 32;
inline constexpr int kLastGlyphCode = 93;

struct GlyphEntry {
    std::uint8_t width = 0;
    std::uint8_t height = 0;
    std::uint8_t loaded = 0;
    std::uint8_t* pixels = nullptr;
};

extern std::array<GlyphEntry, kLastGlyphCode - kFirstGlyphCode + 1> GlyphTable;

inline constexpr int kLargeFontId = 1;
inline constexpr int kMenuFontId = 2;

// Bytes before the first glyph record of a font resource.
inline constexpr std::size_t kFontHeaderSize = 20;
// A record: code, width, height, then width x height pixel bytes.
inline constexpr std::size_t kGlyphRecordHeaderSize = 3;

// A font without a space gets a blank one the size of its "A".
inline constexpr std::uint8_t kSpaceCode = ' ';
inline constexpr std::uint8_t kSpaceTemplateCode = 'A';

// Calls visit(code, width, height, pixels) for each glyph record of a font
// resource in order. Records that cannot be glyphs (a code outside 32..93,
// a zero width or height) are skipped, and the walk stops at a record that
// runs past the end of the resource.
template <typename Visit>
void ForEachGlyphRecord(std::span<const std::uint8_t> resource, Visit visit) {
    std::size_t position = kFontHeaderSize;
    while (position + kGlyphRecordHeaderSize <= resource.size()) {
        const std::uint8_t code = resource[position];
        const std::uint8_t width = resource[position + 1];
        const std::uint8_t height = resource[position + 2];
        const std::size_t pixelCount = static_cast<std::size_t>(width) * height;
        const std::size_t pixelStart = position + kGlyphRecordHeaderSize;
        if (pixelCount > resource.size() - pixelStart) break;
        if (code >= kFirstGlyphCode && code <= kLastGlyphCode && pixelCount > 0) {
            visit(code, width, height, resource.data() + pixelStart);
        }
        position = pixelStart + pixelCount;
    }
}

// which: kLargeFontId or kMenuFontId; any other value loads nothing.
void LoadFont(int which);
// Loads the glyph records of any font resource (ForEachGlyphRecord). An
// entry that is still loaded is released before it is replaced.
void LoadFontFrom(std::span<const std::uint8_t> resource);
void FreeFont();
// Draws nothing for a code outside 32..93 or an entry that is not loaded.
void DrawGlyph(int x, int y, std::uint8_t ch);
void DrawFontText(int x, int y, std::string_view text);

// Empties the table without touching blocks (start of a run).
void BitmapFontStartup();

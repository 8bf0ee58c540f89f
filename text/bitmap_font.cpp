#include "text/bitmap_font.h"

#include <algorithm>

#include "assets/resources.h"
#include "dos/runtime.h"
#include "screen/screen.h"

std::array<GlyphEntry, kLastGlyphCode - kFirstGlyphCode + 1> GlyphTable{};

namespace {

bool IsGlyphCode(int code) { return code >= kFirstGlyphCode && code <= kLastGlyphCode; }

GlyphEntry& EntryOf(std::uint8_t code) { return GlyphTable[code - kFirstGlyphCode]; }

std::size_t BlockSize(const GlyphEntry& entry) {
    return static_cast<std::size_t>(entry.width) * entry.height;
}

void ReleaseEntry(GlyphEntry& entry) {
    if (!entry.loaded) return;
    ReleaseBlock(entry.pixels);
    entry.loaded = 0;
    entry.pixels = nullptr;
}

// The entry is emptied before the allocation, so that a heap overflow in
// AllocateBlock leaves nothing in the table that points at a released block.
void FillEntry(std::uint8_t code, std::uint8_t width, std::uint8_t height,
               const std::uint8_t* pixels) {
    GlyphEntry& entry = EntryOf(code);
    ReleaseEntry(entry);
    entry.width = width;
    entry.height = height;
    std::uint8_t* block = AllocateBlock(BlockSize(entry));
    if (pixels != nullptr) {
        std::copy_n(pixels, BlockSize(entry), block);
    } else {
        std::fill_n(block, BlockSize(entry), std::uint8_t{0});
    }
    entry.pixels = block;
    entry.loaded = 1;
}

}  // namespace

void BitmapFontStartup() { GlyphTable.fill(GlyphEntry{}); }

void LoadFontFrom(std::span<const std::uint8_t> resource) {
    ForEachGlyphRecord(resource, FillEntry);

    // Neither shipped font draws a space: it is a blank cell the size of "A".
    if (!EntryOf(kSpaceCode).loaded) {
        const GlyphEntry& pattern = EntryOf(kSpaceTemplateCode);
        FillEntry(kSpaceCode, pattern.width, pattern.height, nullptr);
    }
}

void LoadFont(int which) {
    switch (which) {
        case kLargeFontId: LoadFontFrom(LargeFont); break;
        case kMenuFontId: LoadFontFrom(MenuFont); break;
        default: break;
    }
}

void FreeFont() {
    // Width and height stay: an emptied entry still moves the pen, but it
    // no longer has pixels to draw.
    for (GlyphEntry& entry : GlyphTable) ReleaseEntry(entry);
}

void DrawGlyph(int x, int y, std::uint8_t ch) {
    if (!IsGlyphCode(ch)) return;
    const GlyphEntry& entry = EntryOf(ch);
    if (!entry.loaded) return;
    const std::uint8_t* pixel = entry.pixels;
    for (int row = 0; row < entry.height; ++row) {
        for (int column = 0; column < entry.width; ++column, ++pixel) {
            if (*pixel != 0) PutPixel(x + column, y + row, *pixel);
        }
    }
}

void DrawFontText(int x, int y, std::string_view text) {
    int pen = x;
    for (const char c : text) {
        const auto code = static_cast<std::uint8_t>(c);
        if (!IsGlyphCode(code)) continue;
        if (code != kSpaceCode) DrawGlyph(pen, y, code);
        pen += EntryOf(code).width + 1;
    }
}

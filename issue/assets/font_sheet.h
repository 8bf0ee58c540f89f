// Bitmap fonts as editable sheets. A font is a description NAME.txt:
//
//   glyph-size 15 35      # width and height of every glyph, 1..255
//   columns 16            # glyph cells per sheet row
//   pixels 0-14 31        # allowed pixel values: ranges and single values
//   characters !'*,-./0123456789:ABC   # codes 33..93, ascending
//
// and a sheet NAME.png, an indexed PNG whose pixel values are the glyph
// pixels (its PLTE only colours the sheet for the artist). The glyphs stand
// in the order of the characters, left to right and top to bottom, each in
// the top-left corner of a cell one pixel wider and taller than the glyph;
// the gutter column and row of a cell are ignored.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FontDescription {
    int glyphWidth = 0;
    int glyphHeight = 0;
    int glyphSizeLine = 0;
    int columns = 0;
    std::array<bool, 256> allowedPixels{};
    std::string allowedText;  // as written, for messages
    std::string characters;
};

// Throws AssetError naming the file and line; also for a font whose glyphs
// would not fit the program's heap at run time.
FontDescription ReadFontDescription(const std::string& path);
// The same for the text of a description; path names it in messages.
FontDescription FontDescriptionFromText(const std::string& path, std::string_view text);

int SheetWidth(const FontDescription& font);
int SheetHeight(const FontDescription& font);

// The font resource: a 20-byte header, then per character its code, width,
// height and pixels. Throws AssetError or PngError.
std::vector<std::uint8_t> ConvertFont(const std::string& descriptionPath,
                                      const std::string& sheetPath);
// The same for a description read and the bytes of its sheet's PNG file.
std::vector<std::uint8_t> FontFromSheet(const FontDescription& font, const std::string& sheetPath,
                                        std::string_view sheetBytes);

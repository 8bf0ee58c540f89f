/*
 * Reads a font description (glyph size, sheet columns, allowed pixel values and the characters,
 * each given on one line only) and cuts the matching glyphs out of an indexed PNG sheet into one
 * resource. The sheet lays the glyphs out in rows of `columns`, and each cell is one pixel wider
 * and taller than a glyph; that extra column and row are never read. The resource is a 20-byte
 * header, then for each character its code, width, height and pixel values row by row. Every check
 * throws AssetError naming the file and the line, glyph or pixel.
 */
#include "issue/assets/font_sheet.h"

#include <algorithm>
#include <map>

#include "dos/runtime.h"
#include "issue/assets/asset_error.h"
#include "issue/assets/text_lines.h"
#include "lib/cli/quoted_text.h"
#include "lib/png/png_io.h"

namespace {

constexpr int kFirstCode = 33;  // the program makes the space itself
constexpr int kLastCode = 93;
// The 12 header characters are copied without their terminator, and the remaining 8 bytes stay
// zero.
constexpr std::size_t kHeaderBytes = 20;
constexpr char kHeaderText[] = "NEWSMAG FONT";

std::string Quoted(char c) { return QuotedText(std::string_view(&c, 1)); }

struct LineReader {
    const std::string& path;
    const TextLine& line;

    // Every error on a description line goes through here, so each message carries the path and
    // the line number.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw AssetError(LineMessage(path, line.number, problem));
    }

    // words[0] is the setting name, so a setting with count values has count + 1 words.
    void ExpectValues(std::size_t count) const {
        if (line.words.size() != count + 1) {
            Fail(QuotedText(line.words[0]) + " takes " + std::to_string(count) +
                 (count == 1 ? " value" : " values"));
        }
    }

    int Number(std::size_t word, int low, int high) const {
        // Any result below low is refused with the allowed range in the message, for example 0
        // given as a glyph width.
        const int value = SmallNumber(line.words[word], high);
        if (value < low) {
            Fail(QuotedText(line.words[word]) + " is not a number from " + std::to_string(low) +
                 " to " + std::to_string(high));
        }
        return value;
    }
};

void ReadAllowedPixels(const LineReader& reader, FontDescription& font) {
    if (reader.line.words.size() < 2) {
        reader.Fail("'pixels' needs at least one value or range");
    }
    for (std::size_t i = 1; i < reader.line.words.size(); ++i) {
        const std::string& word = reader.line.words[i];
        // A word without a dash is a single value: npos makes substr take the whole word, and high
        // then equals low. The word '3-7' allows 3, 4, 5, 6 and 7.
        const std::size_t dash = word.find('-');
        const int low = SmallNumber(word.substr(0, dash), 255);
        const int high = dash == std::string::npos ? low : SmallNumber(word.substr(dash + 1), 255);
        // A range written high first, such as '9-2', is refused rather than taken as empty.
        if (low < 0 || high < low) {
            reader.Fail(QuotedText(word) + " is not a pixel value or a range LOW-HIGH of 0..255");
        }
        for (int value = low; value <= high; ++value) {
            font.allowedPixels[value] = true;
        }
        // The words are kept as written, so a pixel error can quote what the description allowed.
        font.allowedText += (i > 1 ? " " : "") + word;
    }
}

void ReadCharacters(const LineReader& reader, FontDescription& font) {
    reader.ExpectValues(1);
    const std::string& characters = reader.line.words[1];
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const auto code = static_cast<unsigned char>(characters[i]);
        if (code < kFirstCode || code > kLastCode) {
            reader.Fail("character code " + std::to_string(code) +
                        " is outside 33..93 ('!' to ']')");
        }
        // Checking only neighbours works because ascending order is also required: the two tests
        // together demand strictly rising codes, so no character can appear twice anywhere.
        if (i > 0 && characters[i] == characters[i - 1]) {
            reader.Fail("character " + Quoted(characters[i]) + " is listed twice");
        }
        if (i > 0 && characters[i] < characters[i - 1]) {
            reader.Fail("characters must be in ascending code order: " +
                        Quoted(characters[i]) + " comes after " + Quoted(characters[i - 1]));
        }
    }
    font.characters = characters;
}

// The program loads a font's glyphs into its heap, one block each, with a
// space the size of its 'A': a font that passes every other check would
// still end the program (exit code 203) the first time it is drawn.
void CheckHeapNeed(const std::string& path, const FontDescription& font) {
    // The space counts as one more glyph of the same size. For example, 60 characters of 16 x 16
    // need 61 x 256 = 15616 bytes, while 61 characters of 255 x 255 need 62 x 65025 = 4031550
    // bytes, which is over 400 x 1024.
    const std::size_t glyphs = font.characters.size() + 1;
    const std::size_t need = glyphs * static_cast<std::size_t>(font.glyphWidth) * font.glyphHeight;
    if (need <= kDefaultHeapSize) return;
    throw AssetError(LineMessage(path, font.glyphSizeLine,
                                 std::to_string(glyphs - 1) + " glyphs of " + std::to_string(font.glyphWidth) +
                                     " x " + std::to_string(font.glyphHeight) +
                                     " and the space the program adds take " + std::to_string(need) +
                                     " bytes; the program's font heap holds " + std::to_string(kDefaultHeapSize)));
}

}  // namespace

FontDescription ReadFontDescription(const std::string& path) {
    return FontDescriptionFromText(path, ReadTextFile(path));
}

FontDescription FontDescriptionFromText(const std::string& path, std::string_view text) {
    FontDescription font;
    // Maps each setting to the line that gave it; this serves both the duplicate message and the
    // check for missing settings after the loop.
    std::map<std::string, int> seenOnLine;
    for (const TextLine& line : SplitTextLines(text)) {
        const LineReader reader{path, line};
        const std::string& key = line.words[0];
        if (seenOnLine.count(key) != 0) {
            reader.Fail(QuotedText(key) + " is already given on line " +
                        std::to_string(seenOnLine[key]));
        }
        if (key == "glyph-size") {
            reader.ExpectValues(2);
            font.glyphWidth = reader.Number(1, 1, 255);
            font.glyphHeight = reader.Number(2, 1, 255);
            font.glyphSizeLine = line.number;
        } else if (key == "columns") {
            reader.ExpectValues(1);
            font.columns = reader.Number(1, 1, 255);
        } else if (key == "pixels") {
            ReadAllowedPixels(reader, font);
        } else if (key == "characters") {
            ReadCharacters(reader, font);
        } else {
            reader.Fail("unknown setting " + QuotedText(key) +
                        " (expected glyph-size, columns, pixels or characters)");
        }
        seenOnLine[key] = line.number;
    }
    // This runs only after all lines are read, because the settings may come in any order.
    for (const char* key : {"glyph-size", "columns", "pixels", "characters"}) {
        if (seenOnLine.count(key) == 0) {
            throw AssetError(path + ": the '" + key + "' line is missing");
        }
    }
    // This runs last because it needs both the glyph size and the character count.
    CheckHeapNeed(path, font);
    return font;
}

int SheetWidth(const FontDescription& font) {
    // Each cell is one pixel wider than a glyph: 10 columns of 8-pixel glyphs make a sheet 90
    // pixels wide.
    return font.columns * (font.glyphWidth + 1);
}

int SheetHeight(const FontDescription& font) {
    const int count = static_cast<int>(font.characters.size());
    // The row count rounds up, so the last row may be partly empty: 61 characters in rows of 10
    // take 7 rows, which is 7 x 9 = 63 pixels for 8-high glyphs.
    return (count + font.columns - 1) / font.columns * (font.glyphHeight + 1);
}

std::vector<std::uint8_t> ConvertFont(const std::string& descriptionPath,
                                      const std::string& sheetPath) {
    const FontDescription font = ReadFontDescription(descriptionPath);
    return FontFromSheet(font, sheetPath, ReadPngFile(sheetPath));
}

std::vector<std::uint8_t> FontFromSheet(const FontDescription& font, const std::string& sheetPath,
                                        std::string_view sheetBytes) {
    // The callback gets the image size from DecodeIndexedPng; its exception ends the conversion
    // with the expected size and the settings that lead to it.
    const IndexedImage sheet = DecodeIndexedPng(sheetPath, sheetBytes, [&](int width, int height) {
        if (width != SheetWidth(font) || height != SheetHeight(font)) {
            throw AssetError(sheetPath + ": sheet is " + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels, expected " +
                             std::to_string(SheetWidth(font)) + " x " +
                             std::to_string(SheetHeight(font)) + " (" +
                             std::to_string(font.characters.size()) + " glyphs of " +
                             std::to_string(font.glyphWidth) + " x " +
                             std::to_string(font.glyphHeight) + " in rows of " +
                             std::to_string(font.columns) + ")");
        }
    });

    std::vector<std::uint8_t> resource(kHeaderBytes, 0);
    std::copy(std::begin(kHeaderText), std::end(kHeaderText) - 1, resource.begin());
    for (std::size_t glyph = 0; glyph < font.characters.size(); ++glyph) {
        const char character = font.characters[glyph];
        // With 10 columns of 8 x 8 glyphs, glyph 13 sits at left 3 x 9 = 27 and top 1 x 9 = 9.
        const int left = static_cast<int>(glyph) % font.columns * (font.glyphWidth + 1);
        const int top = static_cast<int>(glyph) / font.columns * (font.glyphHeight + 1);
        resource.push_back(static_cast<std::uint8_t>(character));
        resource.push_back(static_cast<std::uint8_t>(font.glyphWidth));
        resource.push_back(static_cast<std::uint8_t>(font.glyphHeight));
        for (int y = 0; y < font.glyphHeight; ++y) {
            for (int x = 0; x < font.glyphWidth; ++x) {
                const std::uint8_t value =
                    sheet.pixels[static_cast<std::size_t>(top + y) * sheet.width + left + x];
                // The first pixel value missing from the 'pixels' list stops the conversion, and
                // the message names the glyph and the pixel's position inside it.
                if (!font.allowedPixels[value]) {
                    throw AssetError(sheetPath + ": glyph " + Quoted(character) + " pixel (" +
                                     std::to_string(x) + ", " + std::to_string(y) +
                                     ") has value " + std::to_string(value) + ", allowed " +
                                     font.allowedText);
                }
                resource.push_back(value);
            }
        }
    }
    return resource;
}

// Feeds arbitrary text to the asset converter's text readers: the first
// byte chooses the palette or the font description. Text is either refused
// with one readable message naming the file, or gives a palette of 6-bit
// components or a font whose sheet size the converter can check.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "issue/assets/asset_error.h"
#include "issue/assets/font_sheet.h"
#include "issue/assets/palette_text.h"
#include "tests/fuzz/fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (data[0] % 2 == 0) {
            const std::vector<std::uint8_t> palette = PaletteFromText("fuzz.txt", text);
            Require(palette.size() == kPaletteBytes);
            for (const std::uint8_t component : palette) Require(component <= 63);
        } else {
            const FontDescription font = FontDescriptionFromText("fuzz.txt", text);
            Require(font.glyphWidth >= 1 && font.glyphHeight >= 1 && font.columns >= 1);
            Require(SheetWidth(font) > 0 && SheetHeight(font) >= 0);
        }
    } catch (const AssetError& error) {
        const std::string_view message = error.what();
        Require(message.rfind("fuzz.txt", 0) == 0);
        RequireReadableMessage(message, 300);
    }
    return 0;
}

/*
 * Converts the title picture and the icon's picture into resources. PictureOfSize decodes an
 * indexed PNG, refuses any other size through the decoder's size callback, and turns the PLTE's
 * 8-bit components into a 768-byte palette of 6-bit ones. TitlePictureFromPng puts width − 1 and
 * height − 1 before the pixels, pads the block, and requires palette entry 0 to be black.
 * ConvertIconPicture keeps only the pixels and the palette.
 */
#include "issue/assets/title_picture.h"

#include <algorithm>

#include "issue/assets/asset_error.h"
#include "issue/assets/palette_text.h"
#include "lib/png/png_io.h"
#include "lib/png/colour_depth.h"

namespace {

// Writes the low byte first; kTitleWidth − 1 = 163 becomes 0xA3 0x00.
void AppendWord(std::vector<std::uint8_t>& bytes, int value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// An indexed picture of exactly width x height pixels: its pixels and its
// palette (entries past the end of a short PLTE stay black).
IndexedImage PictureOfSize(const std::string& path, std::string_view bytes, int width, int height,
                           std::vector<std::uint8_t>& palette) {
    IndexedImage image = DecodeIndexedPng(path, bytes, [&](int w, int h) {
        if (w != width || h != height) {
            throw AssetError(path + ": picture is " + std::to_string(w) + " x " + std::to_string(h) +
                             " pixels, expected " + std::to_string(width) + " x " + std::to_string(height));
        }
    });
    // assign drops anything the caller's vector held, so entries the PLTE lacks stay 0.
    palette.assign(kPaletteBytes, 0);
    for (std::size_t entry = 0; entry < image.palette.size(); ++entry) {
        for (std::size_t component = 0; component < 3; ++component) {
            palette[3 * entry + component] = SixBitFromEightBit(image.palette[entry][component]);
        }
    }
    return image;
}

}  // namespace

TitleResources ConvertTitlePicture(const std::string& path) {
    return TitlePictureFromPng(path, ReadPngFile(path));
}

TitleResources TitlePictureFromPng(const std::string& path, std::string_view bytes) {
    TitleResources result;
    const IndexedImage image = PictureOfSize(path, bytes, kTitleWidth, kTitleHeight, result.palette);
    // The block holds 4 size bytes and 164 × 200 = 32800 pixels, 32804 in all, and resize pads it
    // with 196 zero bytes to 33000.
    result.picture.reserve(kTitleBlockBytes);
    AppendWord(result.picture, kTitleWidth - 1);
    AppendWord(result.picture, kTitleHeight - 1);
    result.picture.insert(result.picture.end(), image.pixels.begin(), image.pixels.end());
    result.picture.resize(kTitleBlockBytes, 0);
    // Entry 0 is also the screen around the picture, which must stay black.
    if (std::any_of(result.palette.begin(), result.palette.begin() + 3, [](std::uint8_t c) { return c != 0; })) {
        const auto& [red, green, blue] = image.palette.front();
        throw AssetError(path + ": palette entry 0 is (" + std::to_string(red) + ", " + std::to_string(green) +
                         ", " + std::to_string(blue) + "), but the screen around the picture shows entry 0 "
                         "and must stay black: put black at entry 0 (your editor may have reordered the palette)");
    }
    return result;
}

TitleResources ConvertIconPicture(const std::string& path) {
    TitleResources result;
    // The icon gets no size words, no padding and no check of entry 0: just its 100 × 100 = 10000
    // pixels.
    result.picture = PictureOfSize(path, ReadPngFile(path), kIconArtSize, kIconArtSize, result.palette).pixels;
    return result;
}

// The built-in resources, generated at build time from the editable sources
// in this folder (see assets/README.md).
#pragma once

#include <cstdint>
#include <span>

// ImageRecord of 164 x 200 pixels followed by zero bytes: 33000 bytes.
extern const std::span<const std::uint8_t> TitlePicture;
// Palette resources: 256 x (red, green, blue), each 0..63: 768 bytes.
extern const std::span<const std::uint8_t> TitlePalette;
extern const std::span<const std::uint8_t> MenuPalette;
// Font resources: a 20-byte header, then glyph records (code, width,
// height, pixels) in ascending code order.
extern const std::span<const std::uint8_t> LargeFont;
extern const std::span<const std::uint8_t> MenuFont;

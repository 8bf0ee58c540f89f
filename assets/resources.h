// The built-in resources, generated at build time from the editable sources
// in this folder (see assets/README.md); an issue read at run time points
// them at its own (app/issue_content.h).
#pragma once

#include <cstdint>
#include <span>

// ImageRecord of 164 x 200 pixels followed by zero bytes: 33000 bytes.
extern std::span<const std::uint8_t> TitlePicture;
// The icon's picture: 100 x 100 palette entries, row after row, with its
// own palette (in IconPalette): 10000 bytes. The program's icon only.
extern std::span<const std::uint8_t> IconPicture;
// Palette resources: 256 x (red, green, blue), each 0..63: 768 bytes.
extern std::span<const std::uint8_t> TitlePalette;
extern std::span<const std::uint8_t> IconPalette;
extern std::span<const std::uint8_t> MenuPalette;
// Font resources: a 20-byte header, then glyph records (code, width,
// height, pixels) in ascending code order.
extern std::span<const std::uint8_t> LargeFont;
extern std::span<const std::uint8_t> MenuFont;

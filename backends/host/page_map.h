// The magazine map as the web page's text panel reads it, as JSON: the
// title and every stop with its place, its text row by row in its ink, and
// its clickable things with where they lead. The page takes it from the
// program, which makes it from the issue it has read, so the panel always
// follows the issue shown; the exporter writes the same (--web-map).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/magazine_map.h"
#include "pc/vga_adapter.h"

// The stop the page knows as the title picture, which the map holds apart
// from its stops.
inline constexpr int kTitleStop = -1;

// A string as JSON.
std::string JsonString(std::string_view text);

// A colour as CSS "#rrggbb".
std::string CssColour(Rgb colour);
// The colour a line's colour code draws in under a palette of 6-bit
// components (the DAC's table, or the palette loaded into it).
std::string InkColour(std::span<const std::uint8_t> palette, int colourCode);

// {"title": {...}, "stops": [...]}, each stop's text in its ink under
// `palette`, the palette its screens are shown with.
std::string PageMapJson(const MagazineMap& map, std::span<const std::uint8_t> palette);

// The stop the reader's place names (kTitleStop before the main menu).
int StopOfPlace(const MagazineMap& map, const ReaderPlace& place);

// The machine's ROM font: 8 x 8 glyphs with which console text is drawn
// into the graphics screen, as the video BIOS does in mode 13h.
#pragma once

#include <cstdint>

// Indexed by character code; codes 32..126 are printable ASCII, the others
// are blank. Row bytes from top to bottom; bit 7 is the leftmost pixel.
extern const std::uint8_t kConsoleFont[128][8];

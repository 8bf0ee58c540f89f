// The console's 8 x 8 font, as the video BIOS has it in ROM: codes 0..127,
// eight row bytes each from the top, bit 7 the leftmost pixel.
#pragma once

#include <cstdint>

extern const std::uint8_t kConsoleFont[128][8];

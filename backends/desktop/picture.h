// Turning video memory and the DAC into the pixels of the window's texture.
#pragma once

#include <cstdint>

#include "pc/vga_adapter.h"

// The 320 x 200 visible pixels as 0xAARRGGBB words (opaque), row after row,
// `pitch` bytes from the start of one row to the next.
void ComposePicture(const VgaAdapter& vga, std::uint8_t* out, int pitch);

// Turning video memory and the DAC into the colours a window shows.
#pragma once

#include <array>
#include <cstdint>

// 256 DAC entries of red, green and blue, 6 bits each.
using DacTable = std::array<std::uint8_t, 768>;

// A 6-bit DAC component on the 8-bit scale: 0 stays 0, 63 becomes 255.
constexpr std::uint8_t DacTo8Bit(std::uint8_t component) {
    return static_cast<std::uint8_t>((component * 255 + 31) / 63);
}

// The 320 x 200 visible pixels of `video` as 0xAARRGGBB words (opaque),
// row after row, `pitch` bytes from the start of one row to the next.
void ComposePicture(const std::uint8_t* video, const DacTable& dac, std::uint8_t* out, int pitch);

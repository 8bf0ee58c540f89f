// The VGA DAC takes 6-bit colour components (0..63), and so do the palette
// resources; screens, PNG palettes and web colours take 8-bit ones. The two
// mappings round-trip every 6-bit value exactly (0 stays 0, 63 becomes 255),
// so a palette exported to a PNG and read back is unchanged.
#pragma once

#include <cstdint>

constexpr std::uint8_t SixBitFromEightBit(std::uint8_t value) {
    return static_cast<std::uint8_t>((value * 63 + 127) / 255);
}

constexpr std::uint8_t EightBitFromSixBit(std::uint8_t value) {
    return static_cast<std::uint8_t>((value * 255 + 31) / 63);
}

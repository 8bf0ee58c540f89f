/*
 * Turns the VGA display into the window's pixel words: each of the 256 DAC colours becomes one
 * opaque word, then every video-memory byte is looked up and copied out one row at a time.
 */
#include "backends/desktop/picture.h"

#include <cstring>

void ComposePicture(const VgaAdapter& vga, std::uint8_t* out, int pitch) {
    std::array<std::uint32_t, 256> words;
    const std::array<Rgb, 256> colours = vga.Colours();
    for (int entry = 0; entry < 256; ++entry) {
        const Rgb& c = colours[entry];
        // Alpha FF, red in bits 16-23, green in 8-15, blue in 0-7, so colour (255, 128, 0) becomes
        // 0xFFFF8000.
        words[entry] = 0xFF000000u | std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue;
    }
    for (int y = 0; y < kScreenHeight; ++y) {
        std::uint32_t row[kScreenWidth];
        for (int x = 0; x < kScreenWidth; ++x) row[x] = words[vga.Video()[y * kScreenWidth + x]];
        std::memcpy(out + y * pitch, row, sizeof row);
    }
}

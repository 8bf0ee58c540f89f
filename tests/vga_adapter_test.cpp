/*
 * Checks how the VGA adapter turns its 256-colour video memory into packed RGB or RGBA rows
 * through its DAC palette. Two pixels get their own DAC entries and every other pixel keeps entry
 * 0. The output is then read back with several channel counts and row pitches. A blanked adapter,
 * or one in text mode, must write only black.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pc/vga_adapter.h"

namespace {

// Two pixels with their own DAC entries: the first and the last.
VgaAdapter TwoColouredPixels() {
    VgaAdapter vga;
    vga.SetMode(kMode13);
    // DAC values are on a scale of 0 to 63, and the test expects them widened to 8 bits: 63
    // becomes 255, 32 becomes 130 and 1 becomes 4.
    vga.WriteDac(5, 63, 32, 1);
    vga.WriteDac(255, 0, 0, 63);
    vga.Video()[0] = 5;
    // This is the very last pixel of the screen, which is read back at (319, 199).
    vga.Video()[kScreenWidth * kScreenHeight - 1] = 255;
    return vga;
}

TEST(VgaAdapter, PixelsShowTheirDacEntryOnTheEightBitScale) {
    const VgaAdapter vga = TwoColouredPixels();
    struct Case {
        int channels, pitch;
    };
    // Rows packed, and padded as textures may be.
    for (const Case c : {Case{3, kScreenWidth * 3}, Case{4, kScreenWidth * 4}, Case{4, kScreenWidth * 4 + 8}}) {
        // The fill byte 0xAB shows up any byte that DisplayPixels leaves unwritten, such as row
        // padding.
        std::vector<std::uint8_t> out(c.pitch * kScreenHeight, 0xAB);
        vga.DisplayPixels(out.data(), c.channels, c.pitch);
        auto pixel = [&](int x, int y) {
            const std::uint8_t* at = out.data() + y * c.pitch + x * c.channels;
            return std::vector<std::uint8_t>(at, at + c.channels);
        };
        const std::uint8_t opaque = 255;
        auto expect = [&](std::vector<std::uint8_t> rgb) {
            if (c.channels == 4) rgb.push_back(opaque);
            return rgb;
        };
        EXPECT_EQ(pixel(0, 0), expect({255, 130, 4})) << c.channels << " channels, pitch " << c.pitch;
        // Pixels that were never set hold entry 0, and the test expects that entry to show black.
        EXPECT_EQ(pixel(1, 0), expect({0, 0, 0})) << c.channels << " channels, pitch " << c.pitch;
        EXPECT_EQ(pixel(319, 199), expect({0, 0, 255})) << c.channels << " channels, pitch " << c.pitch;
        if (c.pitch > kScreenWidth * c.channels) {
            // This is the first padding byte after row 0's pixels, so DisplayPixels must stop at
            // the width and not the pitch.
            EXPECT_EQ(out[kScreenWidth * c.channels], 0xAB) << "padding untouched";
        }
    }
}

TEST(VgaAdapter, ABlankedDisplayOrATextModeShowsBlack) {
    VgaAdapter blanked = TwoColouredPixels();
    blanked.SetBlanked(true);
    VgaAdapter text = TwoColouredPixels();
    text.SetMode(kTextMode);
    // Both adapters still hold the coloured pixels, so an all-zero result can only come from
    // blanking or from the mode.
    for (const VgaAdapter* vga : {&blanked, &text}) {
        std::vector<std::uint8_t> out(kScreenWidth * kScreenHeight * 3, 0xAB);
        vga->DisplayPixels(out.data(), 3, kScreenWidth * 3);
        EXPECT_EQ(out, std::vector<std::uint8_t>(out.size(), 0));
    }
}

}  // namespace

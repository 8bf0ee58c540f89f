// The VGA adapter as every backend models it: video memory, the DAC, the
// video mode and blanking, and the colours the display shows from them.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "dos/platform.h"
#include "lib/png/colour_depth.h"

// 256 DAC entries of red, green and blue, 6 bits each.
using DacTable = std::array<std::uint8_t, 768>;

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
};

// Entry `entry` of a palette in 6-bit components (the DAC's table or a
// palette resource), on the 8-bit scale.
inline Rgb RgbOfEntry(std::span<const std::uint8_t> palette, int entry) {
    const std::size_t at = static_cast<std::size_t>(entry) * 3;
    return {EightBitFromSixBit(palette[at]), EightBitFromSixBit(palette[at + 1]),
            EightBitFromSixBit(palette[at + 2])};
}

class VgaAdapter {
public:
    std::uint8_t Mode() const { return mode_; }
    // Mode 13h starts with all of video memory zero.
    void SetMode(std::uint8_t mode);

    std::uint8_t* Video() { return video_.data(); }
    const std::uint8_t* Video() const { return video_.data(); }

    // Only the low 6 bits of a component are kept.
    void WriteDac(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void ReadDac(std::uint8_t index, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) const;
    const DacTable& Dac() const { return dac_; }

    void SetBlanked(bool blanked) { blanked_ = blanked; }
    bool Blanked() const { return blanked_; }

    // Blanked, or in a text mode (which no backend draws): all black.
    bool ShowsBlack() const { return blanked_ || mode_ != kMode13; }

    // The picture on the display in 8-bit components: the 320 x 200 pixels
    // row after row, `channels` bytes a pixel (3: R G B; 4: R G B and an
    // opaque alpha), `pitch` bytes from the start of one row to the next.
    void DisplayPixels(std::uint8_t* out, int channels, int pitch) const;

    // Whether the picture differs from the one last marked as shown.
    bool ChangedSinceShown() const;
    void MarkShown();

private:
    // The colour the display gives each palette index now.
    std::array<Rgb, 256> Colours() const;

    std::array<std::uint8_t, kFrameBufferSize> video_{};
    DacTable dac_{};
    std::uint8_t mode_ = kTextMode;
    bool blanked_ = false;

    std::array<std::uint8_t, kScreenWidth * kScreenHeight> shownVideo_{};
    DacTable shownDac_{};
    bool shownBlack_ = true;
};

/*
 * Keeps the emulated VGA state and turns it into pixels. SetMode, WriteDac and the Video() pointer
 * change the mode, the DAC and video memory. Colours maps the 256 indices through the DAC unless
 * ShowsBlack, and DisplayPixels paints the 320 x 200 picture with that table. ChangedSinceShown
 * compares the current state with the copies MarkShown last took, so a backend calls MarkShown
 * after it presents a frame.
 */
#include "pc/vga_adapter.h"

#include <algorithm>
#include <cstring>

void VgaAdapter::SetMode(std::uint8_t mode) {
    mode_ = mode;
    if (mode == kMode13) video_.fill(0);
}

void VgaAdapter::WriteDac(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    // index is at most 255, so index * 3 + 2 is at most 767, the table's last byte.
    dac_[index * 3] = red & 63;
    dac_[index * 3 + 1] = green & 63;
    dac_[index * 3 + 2] = blue & 63;
}

void VgaAdapter::ReadDac(std::uint8_t index, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) const {
    red = dac_[index * 3];
    green = dac_[index * 3 + 1];
    blue = dac_[index * 3 + 2];
}

std::array<Rgb, 256> VgaAdapter::Colours() const {
    std::array<Rgb, 256> colours{};
    if (ShowsBlack()) return colours;
    for (int entry = 0; entry < 256; ++entry) {
        colours[entry] = RgbOfEntry(dac_, entry);
    }
    return colours;
}

void VgaAdapter::DisplayPixels(std::uint8_t* out, int channels, int pitch) const {
    const std::array<Rgb, 256> colours = Colours();
    for (int y = 0; y < kScreenHeight; ++y) {
        std::uint8_t* pixel = out + y * pitch;
        for (int x = 0; x < kScreenWidth; ++x, pixel += channels) {
            const Rgb& colour = colours[video_[y * kScreenWidth + x]];
            pixel[0] = colour.red;
            pixel[1] = colour.green;
            pixel[2] = colour.blue;
            if (channels == 4) pixel[3] = 255;
        }
    }
}

bool VgaAdapter::ChangedSinceShown() const {
    const bool black = ShowsBlack();
    if (black != shownBlack_) return true;
    // While the display stays black, changes to video memory or the DAC are invisible and count as
    // no change. Only the visible 320 x 200 bytes are compared.
    return !black && (dac_ != shownDac_ || std::memcmp(video_.data(), shownVideo_.data(), shownVideo_.size()) != 0);
}

void VgaAdapter::MarkShown() {
    std::copy_n(video_.begin(), shownVideo_.size(), shownVideo_.begin());
    shownDac_ = dac_;
    shownBlack_ = ShowsBlack();
}

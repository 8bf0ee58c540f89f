#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "assets/resources.h"
#include "backends/desktop/icon_art.h"
#include "pc/vga_adapter.h"

namespace {

// The title picture's colour at (x, y), 8-bit components.
std::array<int, 3> TitleColour(int x, int y) {
    const int width = (TitlePicture[0] | TitlePicture[1] << 8) + 1;
    const int index = TitlePicture[4 + y * width + x];
    const Rgb colour = RgbOfEntry(TitlePalette, index);
    return {colour.red, colour.green, colour.blue};
}

std::array<int, 3> IconColour(const std::vector<std::uint8_t>& icon, int size, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * size + x) * 3;
    return {icon[at], icon[at + 1], icon[at + 2]};
}

// At its own size (100 x 100, from (32, 0)) the icon is the picture itself.
TEST(IconArt, AtItsOwnSizeIsTheTitlePictureSquareAroundTheSun) {
    const std::vector<std::uint8_t> icon = IconPixels(100);
    ASSERT_EQ(icon.size(), 100u * 100u * 3u);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) ASSERT_EQ(IconColour(icon, 100, x, y), TitleColour(32 + x, y)) << x << "," << y;
    }
}

// Halved, each pixel is the rounded mean of the four it covers.
TEST(IconArt, SmallerSizesAverageTheAreaEachPixelCovers) {
    const std::vector<std::uint8_t> icon = IconPixels(50);
    ASSERT_EQ(icon.size(), 50u * 50u * 3u);
    for (int y = 0; y < 50; y += 7) {
        for (int x = 0; x < 50; x += 3) {
            std::array<int, 3> sum{};
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const std::array<int, 3> c = TitleColour(32 + 2 * x + dx, 2 * y + dy);
                    for (int i = 0; i < 3; ++i) sum[i] += c[i];
                }
            }
            const std::array<int, 3> icon_colour = IconColour(icon, 50, x, y);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(icon_colour[i], sum[i] / 4.0, 0.5) << x << "," << y;
        }
    }
}

}  // namespace

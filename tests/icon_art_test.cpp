#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "assets/resources.h"
#include "backends/host/icon_art.h"
#include "pc/vga_adapter.h"

namespace {

// The icon picture's colour at (x, y), 8-bit components.
std::array<int, 3> ArtColour(int x, int y) {
    const Rgb colour = RgbOfEntry(IconPalette, IconPicture[y * 100 + x]);
    return {colour.red, colour.green, colour.blue};
}

std::array<int, 4> IconPixel(const std::vector<std::uint8_t>& icon, int size, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * size + x) * 4;
    return {icon[at], icon[at + 1], icon[at + 2], icon[at + 3]};
}

// The ring around the sun, with its dark rim, fills a circle of radius 48
// about the middle of the icon's 100-pixel picture.
double FromMiddle(double x, double y) { return std::hypot(x - 49.5, y - 49.5); }

// At the picture's size and at its whole multiples (128 holds it once,
// 256 twice, centred), each picture pixel is a square of equal pixels:
// the disc's colours exactly, everything off the disc transparent.
TEST(IconArt, FromThePicturesSizeUpIsTheDiscInWholePixels) {
    for (const int size : {100, 128, 256}) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> icon = IconPixels(size);
        ASSERT_EQ(icon.size(), static_cast<std::size_t>(size) * size * 4);
        const int times = size / 100, padding = (size - 100 * times) / 2;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::array<int, 4> pixel = IconPixel(icon, size, x, y);
                const int artX = (x - padding) / times, artY = (y - padding) / times;
                const bool inPicture = x >= padding && y >= padding && artX < 100 && artY < 100;
                if (!inPicture || FromMiddle(artX, artY) > 49) {
                    ASSERT_EQ(pixel[3], 0) << "a star, the night sky or the padding at " << x << "," << y;
                } else if (FromMiddle(artX, artY) < 44) {
                    const std::array<int, 3> art = ArtColour(artX, artY);
                    ASSERT_EQ(pixel, (std::array<int, 4>{art[0], art[1], art[2], 255})) << x << "," << y;
                } else {
                    ASSERT_TRUE(pixel[3] == 0 || pixel[3] == 255) << x << "," << y;
                }
            }
        }
    }
}

// Halved, a pixel inside the disc is the rounded mean of the four it covers.
TEST(IconArt, SmallerSizesAverageTheAreaEachPixelCovers) {
    const std::vector<std::uint8_t> icon = IconPixels(50);
    ASSERT_EQ(icon.size(), 50u * 50u * 4u);
    for (int y = 0; y < 50; y += 7) {
        for (int x = 0; x < 50; x += 3) {
            if (FromMiddle(2 * x + 0.5, 2 * y + 0.5) > 42) continue;
            std::array<int, 3> sum{};
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const std::array<int, 3> c = ArtColour(2 * x + dx, 2 * y + dy);
                    for (int i = 0; i < 3; ++i) sum[i] += c[i];
                }
            }
            const std::array<int, 4> pixel = IconPixel(icon, 50, x, y);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(pixel[i], sum[i] / 4.0, 0.5) << x << "," << y;
            EXPECT_EQ(pixel[3], 255) << x << "," << y;
        }
    }
}

// Every size that is installed, and the window's: a round icon on nothing.
TEST(IconArt, EverySizeHasTransparentCornersAndAnOpaqueMiddle) {
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> icon = IconPixels(size);
        ASSERT_EQ(icon.size(), static_cast<std::size_t>(size) * size * 4);
        for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
            EXPECT_EQ(IconPixel(icon, size, x, y)[3], 0) << x << "," << y;
        }
        EXPECT_EQ(IconPixel(icon, size, size / 2, size / 2)[3], 255);
    }
}

// The smallest sizes are drawn pixel for pixel, not scaled: no pixel is
// half covered, so the edge and the letter stay crisp.
TEST(IconArt, SmallestSizesAreCrispPixelArt) {
    for (const int size : {16, 24, 32}) {
        const std::vector<std::uint8_t> icon = IconPixels(size);
        for (std::size_t alpha = 3; alpha < icon.size(); alpha += 4) {
            ASSERT_TRUE(icon[alpha] == 0 || icon[alpha] == 255) << size << ": pixel " << alpha / 4;
        }
    }
}

}  // namespace

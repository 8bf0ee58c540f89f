#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "backends/host/cpu_stretch.h"
#include "dos/platform.h"

namespace {

struct Image {
    int width, height;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The picture stretched into an image of that size; the image starts out
// grey, so that a pixel left unwritten shows.
Image Stretch(const std::vector<std::uint32_t>& picture, int width, int height, ScalingMode mode) {
    CpuStretch stretch;
    stretch.Layout(width, height, mode);
    Image image{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0x7F7F7F7Fu)};
    stretch.Draw(picture.data(), image.pixels.data(), width * 4);
    return image;
}

std::vector<std::uint32_t> RandomPicture() {
    std::mt19937 random(7);
    std::vector<std::uint32_t> picture(kScreenWidth * kScreenHeight);
    for (std::uint32_t& pixel : picture) pixel = random() & 0x00FFFFFFu;
    return picture;
}

struct StretchCase {
    int width, height;
    ScalingMode mode;
};

void PrintTo(const StretchCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " mode " << static_cast<int>(c.mode);
}

class CpuStretchTest : public testing::TestWithParam<StretchCase> {};

// What the real-window test samples: the device pixel at the middle of each
// picture pixel's area shows exactly its colour; outside the picture all
// is black.
TEST_P(CpuStretchTest, ShowsEachPixelsColourAtItsMiddleAndBlackBorders) {
    const StretchCase& c = GetParam();
    const std::vector<std::uint32_t> picture = RandomPicture();
    const Image image = Stretch(picture, c.width, c.height, c.mode);
    const PictureRect target = ScalePicture(c.width, c.height, c.mode).target;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const bool inside = x >= target.x && x < target.x + target.w && y >= target.y && y < target.y + target.h;
            if (!inside) {
                ASSERT_EQ(image.At(x, y), 0u) << x << "," << y;
            }
        }
    }
    if (target.w < 2 * kScreenWidth || target.h < 2 * kScreenHeight) return;  // no middles to speak of
    for (int row = 0; row < kScreenHeight; ++row) {
        for (int column = 0; column < kScreenWidth; ++column) {
            const int x = target.x + (2 * column + 1) * target.w / (2 * kScreenWidth);
            const int y = target.y + (2 * row + 1) * target.h / (2 * kScreenHeight);
            ASSERT_EQ(image.At(x, y), picture[static_cast<std::size_t>(row) * kScreenWidth + column])
                << "picture pixel " << column << "," << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CpuStretchTest,
                         testing::Values(StretchCase{960, 720, ScalingMode::kSharpLinear},
                                         StretchCase{1920, 1080, ScalingMode::kSharpLinear},
                                         StretchCase{1001, 777, ScalingMode::kSharpLinear},
                                         StretchCase{500, 300, ScalingMode::kSharpLinear},
                                         StretchCase{200, 150, ScalingMode::kSharpLinear},
                                         StretchCase{960, 720, ScalingMode::kNearest},
                                         StretchCase{1920, 1080, ScalingMode::kNearest},
                                         StretchCase{1920, 1080, ScalingMode::kInteger},
                                         StretchCase{700, 500, ScalingMode::kInteger}));

// How many device rows each picture row covers down one column, a row
// blended from two counted by its share of each: a picture of alternating
// black and white rows, so that the share is the grey level.
std::vector<double> RowAreas(int width, int height, ScalingMode mode) {
    std::vector<std::uint32_t> picture(kScreenWidth * kScreenHeight);
    for (int row = 0; row < kScreenHeight; ++row) {
        for (int column = 0; column < kScreenWidth; ++column) {
            picture[static_cast<std::size_t>(row) * kScreenWidth + column] = row % 2 != 0 ? 0x00FFFFFFu : 0;
        }
    }
    const Image image = Stretch(picture, width, height, mode);
    const PictureRect target = ScalePicture(width, height, mode).target;
    std::vector<double> areas(kScreenHeight, 0.0);
    for (int y = target.y; y < target.y + target.h; ++y) {
        const double white = (image.At(target.x + target.w / 2, y) & 0xFFu) / 255.0;
        // Which two picture rows meet here: the one under the middle of the
        // device row and its neighbour on the side the blend leans to.
        const int row = (2 * (y - target.y) + 1) * kScreenHeight / (2 * target.h);
        const bool odd = row % 2 != 0;
        const double own = odd ? white : 1.0 - white;
        areas[static_cast<std::size_t>(row)] += own;
        const double middle = (row + 0.5) * target.h / kScreenHeight + target.y;
        const int other = y + 0.5 < middle ? row - 1 : row + 1;
        if (other >= 0 && other < kScreenHeight) areas[static_cast<std::size_t>(other)] += 1.0 - own;
    }
    return areas;
}

// Sharp-linear gives every picture row the same height, within a quarter
// of a device pixel; nearest neighbour at a height that is no whole
// multiple does not, which shows that the measure can tell.
TEST(CpuStretch, SharpLinearRowsAreEvenWhereNearestOnesAreNot) {
    for (const auto& [width, height] : {std::pair{960, 720}, std::pair{1920, 1080}, std::pair{1280, 1024}}) {
        const PictureRect target = ScalePicture(width, height, ScalingMode::kSharpLinear).target;
        const double each = static_cast<double>(target.h) / kScreenHeight;
        const std::vector<double> areas = RowAreas(width, height, ScalingMode::kSharpLinear);
        // The first and last rows meet the border, not a neighbour.
        for (int row = 1; row < kScreenHeight - 1; ++row) {
            EXPECT_NEAR(areas[static_cast<std::size_t>(row)], each, 0.25) << width << "x" << height << " row " << row;
        }
    }
    const std::vector<double> nearest = RowAreas(960, 720, ScalingMode::kNearest);
    double worst = 0;
    for (int row = 1; row < kScreenHeight - 1; ++row) worst = std::max(worst, std::abs(nearest[row] - 3.6));
    EXPECT_GT(worst, 0.5);
}

}  // namespace

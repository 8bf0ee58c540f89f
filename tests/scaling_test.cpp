#include <gtest/gtest.h>

#include "backends/host/scaling.h"

namespace {

struct ScaleCase {
    int windowWidth, windowHeight;
    ScalingMode mode;
    PictureRect target;
    int intermediateWidth, intermediateHeight;
    bool linear;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.windowWidth << "x" << c.windowHeight << " mode " << static_cast<int>(c.mode);
}

class ScalePictureTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScalePictureTest, PlacesThePictureAndSizesTheIntermediateImage) {
    const ScaleCase& c = GetParam();
    const Scaling scaling = ScalePicture(c.windowWidth, c.windowHeight, c.mode);
    EXPECT_EQ(scaling.target.x, c.target.x);
    EXPECT_EQ(scaling.target.y, c.target.y);
    EXPECT_EQ(scaling.target.w, c.target.w);
    EXPECT_EQ(scaling.target.h, c.target.h);
    EXPECT_EQ(scaling.intermediateWidth, c.intermediateWidth);
    EXPECT_EQ(scaling.intermediateHeight, c.intermediateHeight);
    EXPECT_EQ(scaling.linear, c.linear);
}

constexpr ScalingMode kSharp = ScalingMode::kSharpLinear;
constexpr ScalingMode kNearest = ScalingMode::kNearest;
constexpr ScalingMode kInteger = ScalingMode::kInteger;

INSTANTIATE_TEST_SUITE_P(Cases, ScalePictureTest, testing::Values(
    // Even pixels: each axis its own whole factor, then linear to 4:3.
    ScaleCase{960, 720, kSharp, {0, 0, 960, 720}, 960, 600, true},
    ScaleCase{1366, 768, kSharp, {171, 0, 1024, 768}, 960, 600, true},
    ScaleCase{1920, 1080, kSharp, {240, 0, 1440, 1080}, 1280, 1000, true},
    ScaleCase{1280, 960, kSharp, {0, 0, 1280, 960}, 1280, 800, true},
    // Between 1x and 2x: from 2x, shrunk a little; smaller than the
    // picture: shrunk from 1x.
    ScaleCase{600, 800, kSharp, {0, 175, 600, 450}, 640, 400, true},
    ScaleCase{200, 150, kSharp, {0, 0, 200, 150}, 320, 200, true},
    // Nearest: straight to the 4:3 rectangle.
    ScaleCase{960, 720, kNearest, {0, 0, 960, 720}, 960, 720, false},
    ScaleCase{1366, 768, kNearest, {171, 0, 1024, 768}, 1024, 768, false},
    // Integer: 5 x 6 (4:3) when it fits, else the largest square scale.
    ScaleCase{1600, 1200, kInteger, {0, 0, 1600, 1200}, 1600, 1200, false},
    ScaleCase{3840, 2400, kInteger, {320, 0, 3200, 2400}, 3200, 2400, false},
    ScaleCase{1920, 1080, kInteger, {160, 40, 1600, 1000}, 1600, 1000, false},
    ScaleCase{960, 720, kInteger, {0, 60, 960, 600}, 960, 600, false},
    ScaleCase{1599, 1200, kInteger, {159, 200, 1280, 800}, 1280, 800, false},
    ScaleCase{640, 399, kInteger, {160, 99, 320, 200}, 320, 200, false},
    // Smaller than the picture: fitted like nearest rather than cut.
    ScaleCase{300, 300, kInteger, {0, 37, 300, 225}, 300, 225, false}));

// The pointer lands on the picture pixel drawn under it in every mode: the
// pixel whose area in the target holds the pointer's position.
TEST(ScalePicture, PointerMapsToThePixelDrawnUnderItInEveryMode) {
    for (ScalingMode mode : {kSharp, kNearest, kInteger}) {
        for (const auto& [width, height] : {std::pair{960, 720}, {1366, 768}, {1920, 1080}, {800, 600}}) {
            const Scaling scaling = ScalePicture(width, height, mode);
            const PictureRect& t = scaling.target;
            for (int x = t.x; x < t.x + t.w; x += 7) {
                const int column = WindowToMouse(x, t.y, t).x / 2;
                // The device pixel's centre lies inside that column's area.
                EXPECT_LE(column * t.w, (x - t.x) * 320 + 160) << width << "x" << height << " x " << x;
                EXPECT_GT((column + 1) * t.w, (x - t.x) * 320 + 160) << width << "x" << height << " x " << x;
            }
        }
    }
}

TEST(ScalePicture, ModesHaveNames) {
    EXPECT_EQ(ScalingModeNamed("sharp-linear"), kSharp);
    EXPECT_EQ(ScalingModeNamed("nearest"), kNearest);
    EXPECT_EQ(ScalingModeNamed("integer"), kInteger);
    EXPECT_EQ(ScalingModeNamed("Nearest"), std::nullopt);
}

}  // namespace

#include "backends/host/scaling.h"

#include <algorithm>
#include <array>
#include <utility>

#include "dos/platform.h"

namespace {

constexpr std::array<std::pair<std::string_view, ScalingMode>, 3> kModeNames{{
    {"sharp-linear", ScalingMode::kSharpLinear},
    {"nearest", ScalingMode::kNearest},
    {"integer", ScalingMode::kInteger},
}};

// 5 x 6 device pixels per picture pixel is exactly 4:3.
constexpr int kAspectColumns = 5;
constexpr int kAspectRows = 6;

PictureRect Centred(int windowWidth, int windowHeight, int width, int height) {
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

// The largest whole factor that fits, but 2 rather than 1 when the target
// is larger than the picture at all: stretched from 1, every device pixel
// would blend two picture pixels; shrunk slightly from 2, edges still blend
// over at most one device pixel and the middles stay pure.
int IntermediateFactor(int target, int pixels) {
    if (target <= pixels) return 1;
    return std::max(2, target / pixels);
}

Scaling SharpLinear(int windowWidth, int windowHeight) {
    Scaling scaling;
    scaling.target = FitPicture(windowWidth, windowHeight);
    // Each axis by its own whole factor, so that the linear step stretches
    // by less than one intermediate pixel per picture pixel.
    scaling.intermediateWidth = kScreenWidth * IntermediateFactor(scaling.target.w, kScreenWidth);
    scaling.intermediateHeight = kScreenHeight * IntermediateFactor(scaling.target.h, kScreenHeight);
    scaling.linear = true;
    return scaling;
}

Scaling Nearest(int windowWidth, int windowHeight) {
    Scaling scaling;
    scaling.target = FitPicture(windowWidth, windowHeight);
    scaling.intermediateWidth = scaling.target.w;
    scaling.intermediateHeight = scaling.target.h;
    return scaling;
}

Scaling Integer(int windowWidth, int windowHeight) {
    const int aspect = std::min(windowWidth / (kScreenWidth * kAspectColumns),
                                windowHeight / (kScreenHeight * kAspectRows));
    const int square = std::min(windowWidth / kScreenWidth, windowHeight / kScreenHeight);
    int width = 0;
    int height = 0;
    if (aspect >= 1) {
        width = kScreenWidth * kAspectColumns * aspect;
        height = kScreenHeight * kAspectRows * aspect;
    } else if (square >= 1) {
        width = kScreenWidth * square;
        height = kScreenHeight * square;
    } else {
        // Smaller than the picture itself: better all of it, unevenly,
        // than a cut-out.
        return Nearest(windowWidth, windowHeight);
    }
    Scaling scaling;
    scaling.target = Centred(windowWidth, windowHeight, width, height);
    scaling.intermediateWidth = width;
    scaling.intermediateHeight = height;
    return scaling;
}

}  // namespace

std::optional<ScalingMode> ScalingModeNamed(std::string_view name) {
    for (const auto& [modeName, mode] : kModeNames) {
        if (modeName == name) return mode;
    }
    return std::nullopt;
}

Scaling ScalePicture(int windowWidth, int windowHeight, ScalingMode mode) {
    switch (mode) {
    case ScalingMode::kSharpLinear: return SharpLinear(windowWidth, windowHeight);
    case ScalingMode::kNearest: return Nearest(windowWidth, windowHeight);
    case ScalingMode::kInteger: return Integer(windowWidth, windowHeight);
    }
    return Nearest(windowWidth, windowHeight);
}

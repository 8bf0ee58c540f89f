// How the 320 x 200 picture is scaled into a window or a page.
//
// The picture is laid out 4:3 (pointer_mapping.h). Three ways to fill that
// rectangle with device pixels:
//   sharp-linear  every picture pixel is first repeated a whole number of
//                 times (nearest neighbour) into an intermediate image, which
//                 linear filtering then stretches to the 4:3 rectangle: all
//                 pixels come out the same size, edges blend over about one
//                 device pixel. The default. (Between 1x and 2x the
//                 intermediate image is 2x, shrunk a little.)
//   nearest       nearest neighbour straight to the 4:3 rectangle: sharp,
//                 but at most scales rows and columns differ by a pixel.
//   integer       whole multiples only, centred: 5 x 6 per pixel (exactly
//                 4:3) when that fits, otherwise the largest square scale.
#pragma once

#include <optional>
#include <string_view>

#include "backends/host/pointer_mapping.h"

enum class ScalingMode { kSharpLinear, kNearest, kInteger };

// The modes by the names the command line and the page use.
std::optional<ScalingMode> ScalingModeNamed(std::string_view name);

struct Scaling {
    // Where the picture lands in the window, in device pixels.
    PictureRect target;
    // The intermediate image that nearest-neighbour scaling fills: a whole
    // multiple of 320 x 200. Equal to the target's size in the nearest and
    // integer modes, where no second step follows.
    int intermediateWidth = 320, intermediateHeight = 200;
    // Whether the last step (intermediate to target) filters linearly.
    bool linear = false;
};

Scaling ScalePicture(int windowWidth, int windowHeight, ScalingMode mode);

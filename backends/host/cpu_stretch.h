// The picture scaled on the CPU into a window-sized 32-bit image, as the
// renderer's passes would scale it (backends/host/scaling.h), for where
// the renderer itself rasterises in software (no GPU): one pass that
// touches each device pixel once costs a fraction of a software
// renderer's two textured passes.
//
// Each device column and row takes its colour from at most two picture
// columns and rows: the two intermediate pixels linear filtering reads
// there, each repeated from a picture pixel; nearest and whole-multiple
// scaling read one. Mostly both are the same picture pixel, and the device
// pixel is that pixel's colour exactly.
#pragma once

#include <cstdint>
#include <vector>

#include "backends/host/scaling.h"

class CpuStretch {
public:
    // The layout for an image of `width` x `height` device pixels.
    void Layout(int width, int height, ScalingMode mode);

    // Draws `picture` (320 x 200 pixels, 8 bits a channel in any order)
    // into `image` (the laid-out size, `pitch` bytes a row) with black
    // borders.
    void Draw(const std::uint32_t* picture, std::uint32_t* image, int pitch);

private:
    // What one device column (or row) shows: picture column (row) `first`
    // and, with `weight` 0..256, `second`.
    struct Tap {
        int first = 0;
        int second = 0;
        int weight = 0;
    };
    static std::vector<Tap> Taps(int target, int pixels, int intermediate, bool linear);
    // One row of picture pixels across the target's width.
    void StretchRow(const std::uint32_t* in, std::uint32_t* out) const;

    int width_ = 0;
    int height_ = 0;
    ScalingMode mode_ = ScalingMode::kSharpLinear;
    Scaling scaling_;
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
    // Each column's first picture column, and the columns that mix two:
    // a loop of plain copies, then a few mixes.
    std::vector<std::uint16_t> columnSources_;
    std::vector<std::size_t> mixedColumns_;
    // Each picture row stretched across the target's width.
    std::vector<std::uint32_t> stretchedRows_;
};

// The pixels of a sloping line as DrawLine sets them, for code that needs
// to know where a line lies without drawing it.
//
// Bresenham with the error tested before it is changed in each pass, so a
// minor-axis step comes one pixel later than in the textbook form and the
// line may stop one pixel short along its minor axis.
#pragma once

#include <cstdlib>
#include <utility>

// Calls plot(x, y) for each pixel of the line from (x1, y1) to (x2, y2), a
// line that is neither level nor upright, from its upper end.
template <typename Plot>
void WalkSlopingLine(int x1, int y1, int x2, int y2, Plot plot) {
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int dy = y2 - y1;
    const int sx = x2 > x1 ? 1 : -1;
    const int adx = std::abs(x2 - x1);
    int x = x1, y = y1;
    if (adx > dy) {
        int error = adx / 2;
        for (int pass = 0; pass <= adx; ++pass) {
            plot(x, y);
            x += sx;
            if (error < 0) {
                ++y;
                error += adx;
            }
            error -= dy;
        }
    } else {
        int error = -((dy + 1) / 2);
        for (int pass = 0; pass <= dy; ++pass) {
            plot(x, y);
            if (error >= 0) {
                x += sx;
                error -= dy;
            }
            ++y;
            error += adx;
        }
    }
}

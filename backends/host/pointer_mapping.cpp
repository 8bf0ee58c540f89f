/*
 * Maps between window positions and mouse-driver coordinates through a centred 4:3 rectangle.
 * FitPicture produces that rectangle, and both mapping functions take it. Each axis is mapped
 * through pixel centres in integer arithmetic, and x is converted to and from the driver's units
 * per column.
 */
#include "backends/host/pointer_mapping.h"

#include <algorithm>

#include "dos/platform.h"

namespace {

constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;
constexpr int kLargestScale = 3;
// The driver counts two x units per screen column in mode 13h.
constexpr int kMouseUnitsPerColumn = (kMouseMaxX + 1) / kScreenWidth;

// The source pixel that nearest-neighbour sampling shows at window offset
// `offset` along an axis `extent` window units long.
int SampledPixel(int offset, int extent, int pixels) {
    // Samples at the centre of the window unit. With w 960: offset 0 gives 320/1920 = 0, offset 3
    // gives 2240/1920 = 1, and offset 959 gives 319. The clamp catches offsets outside the
    // picture.
    const int pixel = (2 * offset + 1) * pixels / (2 * extent);
    return std::clamp(pixel, 0, pixels - 1);
}

int PixelCentre(int pixel, int extent, int pixels) {
    // Inverse of SampledPixel: with extent 960, pixel 0 gives 960/640 = 1 and pixel 319 gives 958,
    // each inside that pixel's span.
    return (2 * pixel + 1) * extent / (2 * pixels);
}

}  // namespace

PictureRect FitPicture(int windowWidth, int windowHeight) {
    PictureRect picture;
    // A window narrower than 4:3 is limited by its width, otherwise by its height, with rounding
    // to nearest. An 800 x 800 window gives 800 x 600 at y 100.
    if (windowWidth * kAspectHeight <= windowHeight * kAspectWidth) {
        picture.w = windowWidth;
        picture.h = (windowWidth * kAspectHeight + kAspectWidth / 2) / kAspectWidth;
    } else {
        picture.h = windowHeight;
        picture.w = (windowHeight * kAspectWidth + kAspectHeight / 2) / kAspectHeight;
    }
    // Keeps extents positive for a zero-sized window, since SampledPixel divides by them.
    picture.w = std::max(picture.w, 1);
    picture.h = std::max(picture.h, 1);
    picture.x = (windowWidth - picture.w) / 2;
    picture.y = (windowHeight - picture.h) / 2;
    return picture;
}

MousePosition WindowToMouse(int windowX, int windowY, const PictureRect& picture) {
    const int column = SampledPixel(windowX - picture.x, picture.w, kScreenWidth);
    const int row = SampledPixel(windowY - picture.y, picture.h, kScreenHeight);
    // Turns the column into driver units: column 5 becomes x 10.
    return {column * kMouseUnitsPerColumn, row};
}

MousePosition MouseToWindow(int mouseX, int mouseY, const PictureRect& picture) {
    const int column = std::clamp(mouseX, 0, kMouseMaxX) / kMouseUnitsPerColumn;
    const int row = std::clamp(mouseY, 0, kMouseMaxY);
    return {picture.x + PixelCentre(column, picture.w, kScreenWidth),
            picture.y + PixelCentre(row, picture.h, kScreenHeight)};
}

int InitialWindowScale(int usableWidth, int usableHeight) {
    int scale = kLargestScale;
    // Height is tested against 240 because the window shows the 4:3 layout. A usable area of 800 x
    // 600 rejects 3 (960 wide) and takes 2 (640 x 480).
    while (scale > 1 && (kScreenWidth * scale > usableWidth || kPictureHeight * scale > usableHeight)) {
        --scale;
    }
    return scale;
}

// The icon's smallest sizes, drawn pixel by pixel: scaled down, the
// picture's lettering turns into a blur, so these show the sun disc in its
// ring and one bold "Q" instead.
#pragma once

#include <cstdint>
#include <vector>

// The icon at size x size, four bytes a pixel (red, green, blue, alpha),
// row after row, when it is drawn by hand at that size; empty otherwise.
std::vector<std::uint8_t> HandPixelledIcon(int size);

// The program's icon, drawn from the built-in title picture: the square
// around its sun disc, scaled to any size. The window carries it, and the
// icon files that are installed are made from it.
#pragma once

#include <cstdint>
#include <vector>

// The icon at size x size, opaque pixels of red, green and blue, row after
// row. Each pixel is the average of the picture's area it covers, so the
// art keeps its shape at every size.
std::vector<std::uint8_t> IconPixels(int size);

// The program's icon: the title picture's sun disc in its ring, on a
// transparent ground, at any size. The window carries it, and the icon
// files that are installed are made from it.
#pragma once

#include <cstdint>
#include <vector>

// The icon at size x size, four bytes a pixel (red, green, blue, alpha), row
// after row. At 16 and 24 pixels it is drawn by hand (icon_pixel_art.h);
// at other sizes each pixel averages the part of the picture it covers:
// its alpha is the share of the disc in that part, its colour the disc's
// mean colour there, and everything around the disc is transparent.
std::vector<std::uint8_t> IconPixels(int size);

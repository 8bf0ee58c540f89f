// The program's icon: the sun disc in its ring from the icon's own picture
// (the title's disc is drawn for 4:3, the icon's round in square pixels),
// on a transparent ground, at any size. The window carries it, and the icon
// files that are installed are made from it.
#pragma once

#include <cstdint>
#include <vector>

// The icon at size x size, four bytes a pixel (red, green, blue, alpha), row
// after row. At 16, 24 and 32 pixels it is drawn by hand (icon_pixel_art.h);
// from the picture's 100 pixels up, each picture pixel becomes a whole
// square of pixels, centred; at other sizes each pixel averages the part
// of the picture it covers: its alpha is the share of the disc in that
// part, its colour the disc's mean colour there. Everything around the
// disc is transparent.
std::vector<std::uint8_t> IconPixels(int size);

// Where the 320 x 200 picture sits in a window, and how window positions
// translate to the mouse driver's coordinates and back.
//
// A VGA monitor stretched mode 13h to a 4:3 screen, so each pixel was 1.2
// times as tall as wide: the picture is laid out as 320 x 240 logical units,
// scaled to fit the window and centred between black borders.
#pragma once

#include "pc/mouse_driver.h"

// The picture's height in the units of its width, 4:3.
inline constexpr int kPictureHeight = 240;

struct PictureRect {
    int x = 0, y = 0, w = 1, h = 1;
};

// The largest 4:3 rectangle that fits a window (or output) of that size,
// centred; never smaller than 1 x 1.
PictureRect FitPicture(int windowWidth, int windowHeight);

// The mouse position (x 0..638 in steps of 2, y 0..199) of the screen pixel
// under the window position. Positions are mapped through pixel centres, the
// way nearest-neighbour scaling samples the picture, so the pixel reported is
// the one drawn there; positions outside the picture clamp to its edges.
MousePosition WindowToMouse(int windowX, int windowY, const PictureRect& picture);

// The window position at the centre of the screen pixel that holds the mouse
// position; WindowToMouse maps it back to that pixel whenever the picture is
// larger than 320 x 200 window units.
MousePosition MouseToWindow(int mouseX, int mouseY, const PictureRect& picture);

// How many times 320 x 240 the window opens at: 3 when it fits the usable
// screen area, less on a small screen, at least 1.
int InitialWindowScale(int usableWidth, int usableHeight);

// Where the page header's fan lies, pixel by pixel as the program draws it,
// so that the checker can keep page text off it.
#pragma once

// True when the fan sets the pixel (x, y).
bool FanCovers(int x, int y);

// True when a grid glyph on a header row (1 to 6) at row, column (the 8 x 8
// ink box of its cell) would lie on a pixel of the fan or next to one.
bool GridCellTouchesFan(long long row, long long column);

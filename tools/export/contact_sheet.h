// contact-sheet.png: every screen at its own size in a grid, each labelled
// with its place in the magazine.
#pragma once

#include <string>

#include "lib/png/png_io.h"
#include "app/magazine_map.h"
#include "tools/export/tour.h"

IndexedImage ContactSheet(const MagazineMap& map, const TourPictures& pictures);

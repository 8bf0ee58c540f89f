// The tour: one run of the real program, headless, that visits every stop
// of the magazine map in order and takes its picture there.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backends/headless/replay.h"
#include "lib/png/png_io.h"
#include "pc/vga_adapter.h"
#include "app/magazine_map.h"

// A picture as the display showed it, and the DAC it was shown with.
struct ScreenPicture {
    IndexedImage image;  // 320 x 200, the display's colours as its palette
    DacTable dac;
};

struct TourPictures {
    ScreenPicture title;               // the title picture, faded in
    std::vector<ScreenPicture> stops;  // one per stop of the map, in its order
};

// The replay script of the tour: it dismisses the title, snaps every stop
// (named after the stop) and leaves the magazine with EXIT.
std::string TourScript(const MagazineMap& map);

// Runs the tour and hands each picture over as it is taken, so that none
// need be kept: the title's first (stop kEnd), then each stop's in the
// map's order. Throws ExportError when the program does not go where the
// map says or does not end normally.
using TakePicture = std::function<void(int stop, ScreenPicture picture)>;
void RunTour(const MagazineMap& map, const TakePicture& take);

// Runs the tour and keeps every picture.
TourPictures RunTour(const MagazineMap& map);

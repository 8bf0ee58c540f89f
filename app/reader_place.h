// Where the reader is, kept for a host that starts the magazine again at
// the same place (the live preview of an issue folder) or follows the
// reader (the page's text panel and address).
// The program only writes it: what it shows and does never depends on it.
#pragma once

#include <vector>

struct ReaderPlace {
    bool pastTitle = false;
    // The items opened from the main menu down, each its index in its menu
    // (from 0); empty in the main menu.
    std::vector<int> items;
    // The screen shown of the sequence opened last (from 0); -1 in a menu.
    int screen = -1;

    bool operator==(const ReaderPlace&) const = default;
};

extern ReaderPlace TheReaderPlace;

inline void PlaceStart() { TheReaderPlace = {}; }
inline void PlaceTitleLeft() { TheReaderPlace.pastTitle = true; }
inline void PlaceItemOpened(int index) { TheReaderPlace.items.push_back(index); }
inline void PlaceItemLeft() {
    TheReaderPlace.items.pop_back();
    TheReaderPlace.screen = -1;
}
inline void PlaceScreenShown(int index) { TheReaderPlace.screen = index; }

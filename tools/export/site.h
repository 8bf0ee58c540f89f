// The reader's archive: writes the whole site into a folder.
#pragma once

#include <string>

#include "tools/export/magazine_map.h"
#include "tools/export/tour.h"

// Creates dir when missing and writes index.html, style.css, one page per
// stop, pictures/, transcript.txt and contact-sheet.png into it. Throws
// ExportError naming the file that could not be written.
void WriteSite(const std::string& dir, const MagazineMap& map, const TourPictures& pictures);

// The site's HTML pages and its style sheet, made from the magazine map and
// the tour's pictures. Pure functions of their input: the same magazine
// gives the same bytes.
#pragma once

#include <string>
#include <string_view>

#include "app/magazine_map.h"
#include "tools/export/tour.h"

std::string HtmlEscape(std::string_view text);

// Where things are, relative to the site's folder.
std::string PageFile(const MagazineMap& map, int stop);  // index.html past the end
std::string PictureFile(std::string_view name);

std::string IndexPage(const MagazineMap& map);
std::string StopPage(const MagazineMap& map, const TourPictures& pictures, int stop);
std::string StyleSheet(const MagazineMap& map, const TourPictures& pictures);

// The magazine map for the web edition's page: every stop with its text,
// its clickable things, the clicks that reach it and the fingerprint by
// which the page knows the stop when the program shows it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/magazine_map.h"
#include "tools/export/tour.h"

// FNV-1a over the red, green and blue of every pixel of the 320 x 200
// picture outside the button cells, whose words light up under the
// pointer. The page computes the same over its canvas.
std::uint32_t ScreenFingerprint(const IndexedImage& picture);

// The map as a JSON object.
std::string WebMapJson(const MagazineMap& map, const TourPictures& pictures);

// A script that sets the global newsmagMap to the map.
std::string WebMapScript(const MagazineMap& map, const TourPictures& pictures);

// A string as JSON.
std::string Json(std::string_view text);

// The magazine map for the web edition's page: every stop with its text,
// its clickable things, the click that reaches it from the stop before it
// and the fingerprint by which the page knows the stop when the program
// shows it.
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

// The map as a JSON object, with the fingerprints of the pictures that a
// tour of the map takes.
std::string WebMapJson(const MagazineMap& map);

// A script that sets the global newsmagMap to the map.
std::string WebMapScript(const MagazineMap& map);

// A string as JSON.
std::string Json(std::string_view text);

// transcript.txt: every screen's text in magazine order, under a heading
// that says where in the magazine it is, for grep and for archives.
#pragma once

#include <string>

#include "app/magazine_map.h"

std::string Transcript(const MagazineMap& map);

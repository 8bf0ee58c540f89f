// Where --start asks the first run to begin: a menu or screen by its
// address as the page writes it ("#/infos/members/2", or the path alone),
// in the issue in use. A place the issue lacks is refused with the places
// most like it, so a mistyped or outdated address finds its way.
#pragma once

#include <string>
#include <string_view>

#include "app/magazine_map.h"

// How many places a refusal suggests.
inline constexpr std::size_t kPlacesSuggested = 5;

struct StartPlace {
    int stop = kEnd;
    // When the map has no such place: one line saying so, with the
    // nearest places it has.
    std::string problem;
};

StartPlace FindStartPlace(const MagazineMap& map, std::string_view address);

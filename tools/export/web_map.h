// The magazine map as the web edition's text panel reads it, as a script
// for the page's tests and anyone who wants the map without a browser: the
// page itself takes the same map from the program.
#pragma once

#include <string>

#include "app/magazine_map.h"

// A script that sets the global newsmagMap to the map of the issue in use.
std::string WebMapScript(const MagazineMap& map);

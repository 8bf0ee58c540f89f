// A route of the magazine map as replay script lines, which the runner and
// the tour run: the key that leaves the title, then a click at each point.
#pragma once

#include <string>

#include "app/magazine_map.h"

std::string RouteScript(const Route& route);

// "click X Y", a line.
std::string ClickLine(const ClickPoint& point);

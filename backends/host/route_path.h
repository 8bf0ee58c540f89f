// A route of the magazine map as the fast path a run starts on: the key
// that leaves the title, then a press and a release at each point.
#pragma once

#include "app/magazine_map.h"
#include "pc/fast_path.h"

FastPath FastPathAlong(const Route& route);

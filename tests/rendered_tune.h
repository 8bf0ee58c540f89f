// A module rendered whole with the project's player settings, for the tests
// of the score converter and of the built-in tunes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Interleaved stereo frames of `plays` play-throughs; empty when the player
// refuses the module (the test then fails).
std::vector<std::int16_t> RenderPlays(std::string_view module, int plays);

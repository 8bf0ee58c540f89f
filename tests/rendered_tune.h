// A module rendered whole with the project's player settings, for the tests
// of the score converter and of the built-in tunes, and what is wrong with
// the join where it starts again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Interleaved stereo frames of `plays` play-throughs; empty when the player
// refuses the module (the test then fails).
std::vector<std::int16_t> RenderPlays(std::string_view module, int plays);

// "" when the music runs on through `seam` (the frame where the second
// play-through starts) with no step between samples, within 5 ms of it,
// larger than the music's normal ones (all but the largest 0.01 % of the
// first pass), and no silence longer than a millisecond within half a
// second of it; else what is wrong. Each pass lasts at least half a second.
std::string SeamFault(const std::vector<std::int16_t>& twoPasses, std::size_t seam);

// Reading a score's text (the format is described in assets/music/README.md).
// Every problem is reported with the line it is on, so that an editor can
// go straight to it.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/music/score.h"

struct ScoreError : std::runtime_error {
    ScoreError(int line, const std::string& problem) : std::runtime_error(problem), line(line) {}
    int line;  // 0 when the problem is the score as a whole
};

// The score, complete and checked: every limit of an XM module holds.
// Throws ScoreError at the first problem.
Score ParseScore(std::string_view text);

// The score converter's command line:
//
//   newsmag-score SCORE OUT.xm
//
// The score is checked whole before anything is written, so a faulty one
// leaves the output as it was.
#pragma once

#include <ostream>
#include <string>
#include <vector>

inline constexpr int kScoreToolInputError = 1;
inline constexpr int kScoreToolUsageError = 2;

// Returns the exit code: 0 written, kScoreToolInputError (a message
// "SCORE:LINE: what is wrong" or "PATH: what is wrong" went to errors) or
// kScoreToolUsageError.
int RunScoreTool(const std::vector<std::string>& arguments, std::ostream& errors);

// The converter's command line:
//
//   newsmag-assets --title-picture PNG --icon-picture PNG --menu-palette TXT
//                  --large-font TXT PNG --menu-font TXT PNG --output CPP
//
// Every input is converted before anything is written, so malformed input
// leaves the output file as it was.
#pragma once

#include <ostream>
#include <string>
#include <vector>

inline constexpr int kAssetToolUsageError = 2;
inline constexpr int kAssetToolInputError = 1;

// Returns the exit code: 0, kAssetToolInputError (a message naming the file
// and problem went to errors) or kAssetToolUsageError.
int RunAssetTool(const std::vector<std::string>& arguments, std::ostream& errors);

// Replacing a build tool's output file. The text goes to a temporary file
// beside it, with a name no one can guess, which is renamed over the output
// once complete: a stopped build never leaves a truncated file, and the
// temporary is removed on every failure. An output that exists and is not
// a regular file (a device such as /dev/null, a directory, a link) is left
// alone and refused.
#pragma once

#include <string>
#include <string_view>

// Returns "" when written, else "cannot write the file: REASON", to follow
// "PATH: ".
std::string WriteOutputFile(const std::string& path, std::string_view text);

// The one error of the asset converter: malformed input, with a message
// that names the file (and line or glyph) and the problem.
#pragma once

#include <stdexcept>

struct AssetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

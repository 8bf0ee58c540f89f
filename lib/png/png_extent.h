// Where a PNG file's picture ends. libpng inflates whatever compressed data
// follows the last row before it looks at the end, so a small file whose
// stream goes on for gigabytes past the picture would hold a reader for
// minutes; this walk stops as soon as the data holds more than the picture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The bytes of the rows of a picture that is not interlaced: each row's
// filter byte and its pixels packed at bitDepth bits.
std::uint64_t PngRowBytes(std::uint32_t width, std::uint32_t height, int bitDepth);

// What follows the picture's data, or "" when the file ends where its
// picture does: compressed data that inflates to more than rowBytes, data
// or IDAT chunks after the compressed stream's end, bytes after IEND.
// A file that is broken in other ways gets "", for libpng to say what it
// finds.
std::string PngTrailingDataProblem(std::string_view file, std::uint64_t rowBytes);

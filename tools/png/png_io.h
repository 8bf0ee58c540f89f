// Reading and writing PNG files: palette images for the editable artwork
// and for screenshots of the 256-colour display, true-colour images for
// everything else.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// One byte per pixel, row by row from the top; the palette as the file
// stores it (8-bit components, at most 256 entries).
struct IndexedImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<std::array<std::uint8_t, 3>> palette;
};

// Every failure, with a message of the form "PATH: what is wrong".
struct PngError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Accepts palette PNGs of any bit depth (expanded to one byte per pixel);
// refuses every other colour type.
IndexedImage ReadIndexedPng(const std::string& path);
void WriteIndexedPng(const std::string& path, const IndexedImage& image);
// A picture of palette indexes as the display shows it: each pixel keeps its
// index and the palette takes the colour (from rgb, three bytes a pixel)
// that index shows; entries no pixel uses are black. The palette ends at
// the highest index used. An index that shows two colours is an error.
IndexedImage IndexedFromRgb(const std::string& what, int width, int height,
                            const std::uint8_t* indexes, const std::vector<std::uint8_t>& rgb);
// rgb: width x height pixels of three bytes (red, green, blue).
void WriteRgbPng(const std::string& path, int width, int height,
                 const std::vector<std::uint8_t>& rgb);

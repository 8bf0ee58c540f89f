// Reading and writing PNG files: palette images for the editable artwork
// and for screenshots of the 256-colour display, true-colour images for
// everything else.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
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

// Limits that keep a hostile file from taking all the memory.
inline constexpr std::size_t kPngFileLimit = 16u << 20;
inline constexpr std::uint64_t kMaxPngPixels = 1u << 26;

// Called with the header's size before any pixel is decoded; throws to
// refuse a size the caller cannot use.
using PngSizeCheck = std::function<void(int width, int height)>;

// The bytes of a PNG file: a regular file of at most kPngFileLimit bytes.
std::string ReadPngFile(const std::string& path);
// Accepts palette PNGs of any bit depth (expanded to one byte per pixel);
// refuses every other colour type, files over kPngFileLimit bytes and
// pictures of more than kMaxPngPixels.
IndexedImage ReadIndexedPng(const std::string& path, const PngSizeCheck& check = {});
// The same for the bytes of a PNG file; path names them in messages.
IndexedImage DecodeIndexedPng(const std::string& path, std::string_view bytes,
                              const PngSizeCheck& check = {});
// The bytes of the PNG file; path names the picture in messages.
std::string EncodeIndexedPng(const std::string& path, const IndexedImage& image);
// Written as a tool's output file (lib/files/output_file.h): complete or
// not at all, never through a link.
void WriteIndexedPng(const std::string& path, const IndexedImage& image);
// A picture of palette indexes as the display shows it: each pixel keeps its
// index and the palette takes the colour (from rgb, three bytes a pixel)
// that index shows; entries no pixel uses are black. The palette ends at
// the highest index used. An index that shows two colours is an error.
IndexedImage IndexedFromRgb(const std::string& what, int width, int height,
                            const std::uint8_t* indexes, const std::vector<std::uint8_t>& rgb);
// rgb: width x height pixels of three bytes (red, green, blue).
std::string EncodeRgbPng(const std::string& path, int width, int height,
                         const std::vector<std::uint8_t>& rgb);
void WriteRgbPng(const std::string& path, int width, int height,
                 const std::vector<std::uint8_t>& rgb);
// rgba: width x height pixels of four bytes (red, green, blue, alpha).
void WriteRgbaPng(const std::string& path, int width, int height,
                  const std::vector<std::uint8_t>& rgba);

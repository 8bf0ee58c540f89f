// Feeds arbitrary bytes to the asset converter's PNG reader with a size
// check like the converter's (no picture past 512 x 512). A file is either
// refused with a PngError or read into a picture of the size its header
// gives, with no more palette entries than a PNG can hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lib/png/png_io.h"
#include "tests/fuzz/fuzz_require.h"

namespace {

struct TooLarge {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const IndexedImage image = DecodeIndexedPng("fuzz.png", bytes, [](int width, int height) {
            if (width > 512 || height > 512) throw TooLarge{};
        });
        Require(image.width > 0 && image.height > 0);
        Require(image.pixels.size() == static_cast<std::size_t>(image.width) * image.height);
        Require(image.palette.size() <= 256);
    } catch (const PngError& error) {
        Require(std::string_view(error.what()).rfind("fuzz.png: ", 0) == 0);
    } catch (const TooLarge&) {
    }
    return 0;
}

// Snapshots of the 256-colour display written as indexed PNGs: decoded,
// they give the same pixels as the display showed.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "lib/png/png_io.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

// The colours an indexed image shows, three bytes a pixel.
std::vector<std::uint8_t> Decoded(const IndexedImage& image) {
    // Uses at(), so a pixel index past the palette throws instead of reading beyond it.
    std::vector<std::uint8_t> rgb;
    for (std::uint8_t pixel : image.pixels) {
        const auto& colour = image.palette.at(pixel);
        rgb.insert(rgb.end(), colour.begin(), colour.end());
    }
    return rgb;
}

TEST(SnapshotPng, MenuSnapshotDecodesToTheDisplayedPicture) {
    // The snapshot named menu is taken after Enter. Its frame buffer and RGB view make a round
    // trip through a PNG in the temporary folder.
    const ReplayResult result = RunMagazine("key Enter\nsnap menu\n");
    const Snapshot& snap = SnapshotNamed(result, "menu");
    const fs::path file = fs::temp_directory_path() / ("newsmag-snap-" + std::to_string(getpid()) + ".png");

    WriteIndexedPng(file, IndexedFromRgb(file, 320, 200, snap.frameBuffer.data(), snap.rgb));
    const IndexedImage read = ReadIndexedPng(file);
    fs::remove(file);

    EXPECT_EQ(read.width, 320);
    EXPECT_EQ(read.height, 200);
    EXPECT_TRUE(std::equal(read.pixels.begin(), read.pixels.end(), snap.frameBuffer.begin()));
    EXPECT_EQ(Decoded(read), snap.rgb);
}

TEST(SnapshotPng, PaletteEndsAtTheHighestIndexAndUnusedEntriesAreBlack) {
    const std::uint8_t indexes[] = {3, 0, 3};
    // Indexes 3, 0, 3 give a four-entry palette, 0 to 3. Entry 0 is 1,2,3, entry 3 is 9,9,9, and
    // entries 1 and 2, which no pixel uses, are black.
    const IndexedImage image = IndexedFromRgb("x", 3, 1, indexes, {9, 9, 9, 1, 2, 3, 9, 9, 9});
    using Colour = std::array<std::uint8_t, 3>;
    EXPECT_EQ(image.palette, (std::vector<Colour>{{1, 2, 3}, {0, 0, 0}, {0, 0, 0}, {9, 9, 9}}));
    EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{3, 0, 3}));
}

TEST(SnapshotPng, InconsistentPicturesAreRefused) {
    const std::uint8_t indexes[] = {5, 5};
    const struct {
        std::vector<std::uint8_t> rgb;
        std::string message;
    } cases[] = {
        {{1, 1, 1, 2, 2, 2}, "shot: palette index 5 shows two colours"},
        {{1, 1, 1}, "shot: byte count does not match the image size"},
    };
    // In the first case index 5 is given two different colours. In the second, three bytes are
    // given for two pixels. Both must throw PngError with that exact text, and ADD_FAILURE marks a
    // picture that was accepted.
    for (const auto& c : cases) {
        try {
            IndexedFromRgb("shot", 2, 1, indexes, c.rgb);
            ADD_FAILURE() << c.message << ": accepted";
        } catch (const PngError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

}  // namespace

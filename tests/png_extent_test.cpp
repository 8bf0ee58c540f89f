// A PNG file ends where its picture does: compressed data that goes on past
// the rows, data after the stream's end, another IDAT or anything after
// IEND is refused before libpng would inflate it all.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "lib/png/png_io.h"

namespace {

std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string Chunk(const std::string& type, const std::string& data) {
    const std::string typed = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return BigEndian(static_cast<std::uint32_t>(data.size())) + typed + BigEndian(static_cast<std::uint32_t>(crc));
}

std::string Deflated(const std::string& bytes) {
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
              bytes.size(), 9);
    out.resize(size);
    return out;
}

// A picture of 4 x 2 pixels at 8 bits: two rows of a filter byte and four
// pixels.
const std::string kRows(2 * (1 + 4), '\0');

std::string Png(const std::string& idat) {
    const std::string header = BigEndian(4) + BigEndian(2) + std::string{8, 3, 0, 0, 0};
    return "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header) + Chunk("PLTE", "\1\2\3") + idat + Chunk("IEND", "");
}

TEST(PngExtent, AFileEndsWhereItsPictureDoes) {
    const IndexedImage image = DecodeIndexedPng("sound.png", Png(Chunk("IDAT", Deflated(kRows))));
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.pixels, std::vector<std::uint8_t>(8, 0));

    const struct {
        const char* name;
        std::string file;
        std::string problem;
    } cases[] = {
        // Half a megabyte of zeros packs into a few hundred bytes; a stream
        // of gigabytes packs into the 16 MiB a PNG may have.
        {"a stream that goes on", Png(Chunk("IDAT", Deflated(kRows + std::string(1 << 19, '\0')))),
         "the compressed picture holds more than its 10 bytes of rows"},
        {"data after the stream", Png(Chunk("IDAT", Deflated(kRows) + "more")),
         "data follows the end of the compressed picture"},
        {"a second IDAT", Png(Chunk("IDAT", Deflated(kRows)) + Chunk("IDAT", Deflated(kRows))),
         "an IDAT chunk follows the end of the compressed picture"},
        {"bytes after IEND", Png(Chunk("IDAT", Deflated(kRows))) + "trailing",
         "the file goes on after its IEND chunk"},
    };
    for (const auto& c : cases) {
        try {
            DecodeIndexedPng("x.png", c.file);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const PngError& error) {
            EXPECT_EQ(error.what(), "x.png: " + c.problem) << c.name;
        }
    }
}

}  // namespace

/*
 * Moves pictures between memory and PNG files through libpng, with the file's bytes held in a
 * string: reads are fed from a MemorySource, and writes are appended to a std::string. Each
 * function that calls libpng first sets a setjmp point. OnPngError stores libpng's message in the
 * string handed over when the struct was made, then jumps back, and the caller throws it as a
 * PngError. Decoding checks the signature, the header, the colour type, the size and any trailing
 * data before it allocates or inflates the rows. Encoding checks the sizes, the palette and the
 * pixel values before libpng sees them.
 */
#include "lib/png/png_io.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <new>

#include "lib/files/input_file.h"
#include "lib/files/output_file.h"
#include "lib/png/png_extent.h"

namespace {

constexpr std::size_t kPngSignatureBytes = 8;

// libpng reports errors through a callback that must not return; it jumps
// back to the setjmp in the function that made the libpng calls. Those
// functions hold no C++ objects of their own, so nothing is skipped.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    // Returns into the nearest setjmp of ReadHeader, ReadPixels or WriteImage; their false result
    // makes the caller throw with the stored message.
    png_longjmp(png, 1);
}

// Warnings are dropped; only errors stop a read or a write.
void OnPngWarning(png_structp, png_const_charp) {}

struct ReadStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Frees both structs on every way out of the function that holds them, including each throw.
    ~ReadStructs() { png_destroy_read_struct(&png, &info, nullptr); }
};

struct WriteStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteStructs() { png_destroy_write_struct(&png, &info); }
};

// Only called for a type other than palette, so the palette type needs no name here.
const char* ColourTypeName(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY: return "greyscale";
    case PNG_COLOR_TYPE_GRAY_ALPHA: return "greyscale with alpha";
    case PNG_COLOR_TYPE_RGB: return "RGB";
    case PNG_COLOR_TYPE_RGB_ALPHA: return "RGBA";
    default: return "unknown";
    }
}

// A PNG file read whole, handed to libpng piece by piece.
struct MemorySource {
    std::string_view bytes;
    std::size_t offset = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    // Compares what is left against count, so offset + count is never formed and cannot wrap, and
    // offset never passes the size.
    if (source->bytes.size() - source->offset < count) {
        png_error(png, "the file ends too early: it was cut short, so save it again from your editor");
    }
    std::memcpy(out, source->bytes.data() + source->offset, count);
    source->offset += count;
}

// libpng's message for a failed read, in the words of someone who edits
// pictures: what is wrong with the file and what to do about it.
std::string ReadProblem(const std::string& message) {
    // libpng names the chunk: "PLTE: CRC error".
    constexpr std::string_view kCrc = ": CRC error";
    // So "PLTE: CRC error" becomes "the file is damaged (a checksum does not match in its PLTE
    // part)...".
    if (message.ends_with(kCrc)) {
        return "the file is damaged (a checksum does not match in its " +
               message.substr(0, message.size() - kCrc.size()) + " part); save it again from your editor";
    }
    if (message.ends_with("incorrect data check")) {
        return "the file is damaged (a checksum does not match in its picture data); save it again from your "
               "editor";
    }
    return message;
}

// Reads the header; returns false on a libpng error (message in error).
bool ReadHeader(png_structp png, png_infop info, MemorySource* source) {
    // setjmp returns nonzero when OnPngError jumps back, either from png_read_info or from a short
    // read in ReadFromMemory; error then holds the message.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_read_fn(png, source, ReadFromMemory);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // A fuzzer's changed bytes would all fail the checksums: let them through
    // to the checks of size, palette and bit depth behind them.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    return true;
}

// Reads the pixels into rows; returns false on a libpng error.
bool ReadPixels(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_packing(png);  // 1, 2 and 4-bit indexes become one byte each
    // Must follow png_set_packing, so that the info and the row size reflect one byte per pixel.
    png_read_update_info(png, info);
    png_read_image(png, rows);
    // Reads on through to IEND, so chunk errors after the pixels also fail the read.
    png_read_end(png, nullptr);
    return true;
}

// Screen pictures are mostly flat colour: zlib's level 3 packs them within
// a fifth of the default's size in half its time.
constexpr int kCompressionLevel = 3;

void AppendToString(png_structp png, png_bytep data, png_size_t count) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), count);
}

// Output goes into a string, so there is nothing to flush.
void FlushNothing(png_structp) {}

bool WriteImage(png_structp png, png_infop info, std::string* bytes, int width,
                int height, int colourType, png_const_colorp palette,
                int paletteSize, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, bytes, AppendToString, FlushNothing);
    png_set_compression_level(png, kCompressionLevel);
    // The bit depth is always 8, one byte per palette index or per colour channel, which is how
    // EncodeRows' rows hold them.
    png_set_IHDR(png, info, width, height, 8, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Null for true-colour pictures, which get no PLTE chunk.
    if (palette != nullptr) {
        png_set_PLTE(png, info, palette, paletteSize);
    }
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// The PNG file of rows of rowBytes each.
std::string EncodeRows(const std::string& path, int width, int height, int colourType,
                       const std::vector<png_color>& palette,
                       const std::uint8_t* data, std::size_t rowBytes) {
    // Each row pointer points into data, rowBytes apart; the const_cast matches libpng's png_bytep
    // row type.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = const_cast<png_bytep>(data + y * rowBytes);
    }
    std::string error;
    std::string bytes;
    WriteStructs structs;
    structs.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error,
                                          OnPngError, OnPngWarning);
    // The info struct is only made once the png struct exists, so a failure of either shows as a
    // null info.
    structs.info = structs.png ? png_create_info_struct(structs.png) : nullptr;
    if (structs.info == nullptr) {
        throw PngError(path + ": out of memory");
    }
    if (!WriteImage(structs.png, structs.info, &bytes, width, height, colourType,
                    palette.empty() ? nullptr : palette.data(),
                    static_cast<int>(palette.size()), rows.data())) {
        throw PngError(path + ": " + error);
    }
    return bytes;
}

// A non-empty error string from WriteOutputFile becomes a PngError naming the path.
void WriteBytes(const std::string& path, std::string_view bytes) {
    if (const std::string error = WriteOutputFile(path, bytes); !error.empty()) {
        throw PngError(path + ": " + error);
    }
}

void CheckSize(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) {
        throw PngError(path + ": image size " + std::to_string(width) + " x " +
                       std::to_string(height) + " is empty");
    }
}

}  // namespace

std::string ReadPngFile(const std::string& path) {
    // Reads with kPngFileLimit (16 MiB) as the limit; any error in the result becomes a PngError
    // naming the path.
    InputFile input = ReadRegularFile(path, kPngFileLimit);
    if (!input.error.empty()) {
        throw PngError(path + ": " + FailureText(input));
    }
    return std::move(input.text);
}

IndexedImage ReadIndexedPng(const std::string& path, const PngSizeCheck& check) {
    return DecodeIndexedPng(path, ReadPngFile(path), check);
}

IndexedImage DecodeIndexedPng(const std::string& path, std::string_view bytes,
                              const PngSizeCheck& check) {
    MemorySource source{bytes};
    std::string error;
    ReadStructs structs;
    structs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError,
                                         OnPngWarning);
    structs.info = structs.png ? png_create_info_struct(structs.png) : nullptr;
    if (structs.info == nullptr) {
        throw PngError(path + ": out of memory");
    }
    // Checked before libpng reads anything, so a file of another kind, or one shorter than the
    // signature, gets a plain message.
    if (bytes.size() < kPngSignatureBytes ||
        png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, kPngSignatureBytes) != 0) {
        throw PngError(path + ": not a PNG file (it does not start with the PNG signature); save the picture as "
                              "PNG from your editor");
    }
    if (!ReadHeader(structs.png, structs.info, &source)) {
        throw PngError(path + ": " + ReadProblem(error));
    }
    const int colourType = png_get_color_type(structs.png, structs.info);
    // Palette images of any bit depth pass; every other colour type is refused, and the message
    // names it.
    if (colourType != PNG_COLOR_TYPE_PALETTE) {
        throw PngError(path + ": not an indexed-colour PNG (it is " +
                       ColourTypeName(colourType) + ")");
    }
    // PngRowBytes counts the rows of a picture that is not interlaced, and the rows are read in
    // one pass.
    if (png_get_interlace_type(structs.png, structs.info) != PNG_INTERLACE_NONE) {
        throw PngError(path + ": interlaced PNGs are not supported");
    }

    IndexedImage image;
    image.width = static_cast<int>(png_get_image_width(structs.png, structs.info));
    image.height = static_cast<int>(png_get_image_height(structs.png, structs.info));
    // Before a byte is allocated for the pixels: the header may claim any size.
    if (check) check(image.width, image.height);
    // The 64-bit product cannot overflow. kMaxPngPixels is 2^26, so 8192 x 8192 is exactly the
    // limit and passes, while 8192 x 8193 fails.
    if (static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height) >
        kMaxPngPixels) {
        throw PngError(path + ": picture of " + std::to_string(image.width) + " x " +
                       std::to_string(image.height) + " pixels is too large");
    }
    // Before libpng inflates the rows, which would go on through anything
    // that follows them.
    const std::uint64_t rowBytes = PngRowBytes(static_cast<std::uint32_t>(image.width),
                                               static_cast<std::uint32_t>(image.height),
                                               png_get_bit_depth(structs.png, structs.info));
    // The walk covers the whole file before libpng inflates any row, so a stream that runs on too
    // long is refused after at most rowBytes of output.
    if (const std::string problem = PngTrailingDataProblem(bytes, rowBytes); !problem.empty()) {
        throw PngError(path + ": " + problem);
    }
    png_colorp palette = nullptr;
    int paletteSize = 0;
    // When libpng reports no PLTE, the image's palette stays empty.
    if (png_get_PLTE(structs.png, structs.info, &palette, &paletteSize) != 0) {
        for (int i = 0; i < paletteSize; ++i) {
            image.palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
        }
    }
    const auto width = static_cast<std::size_t>(image.width);
    std::vector<png_bytep> rows;
    try {
        // The size is within kMaxPngPixels, but memory can still run out; bad_alloc becomes a
        // PngError that gives the size.
        image.pixels.resize(width * static_cast<std::size_t>(image.height));
        rows.resize(static_cast<std::size_t>(image.height));
    } catch (const std::bad_alloc&) {
        throw PngError(path + ": not enough memory for a picture of " +
                       std::to_string(image.width) + " x " + std::to_string(image.height) +
                       " pixels");
    }
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // After png_set_packing each row is width bytes, so the rows sit end to end in pixels.
        rows[y] = image.pixels.data() + y * width;
    }
    if (!ReadPixels(structs.png, structs.info, rows.data())) {
        throw PngError(path + ": " + ReadProblem(error));
    }
    return image;
}

std::string EncodeIndexedPng(const std::string& path, const IndexedImage& image) {
    // A positive size together with the pixel-count check below leaves pixels non-empty for
    // max_element.
    CheckSize(path, image.width, image.height);
    if (image.pixels.size() !=
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        throw PngError(path + ": pixel count does not match the image size");
    }
    // A PNG palette holds 1 to 256 entries; with an empty one, every pixel value would also lie
    // past its end.
    if (image.palette.empty() || image.palette.size() > 256) {
        throw PngError(path + ": a palette needs 1 to 256 entries, not " +
                       std::to_string(image.palette.size()));
    }
    // The highest pixel value, found in one vectorised pass over the pixels.
    const std::uint8_t highest = *std::max_element(image.pixels.begin(), image.pixels.end());
    // Also catches pixels beyond a short palette: with 16 entries, any value of 16 or more is
    // refused.
    if (highest >= image.palette.size()) {
        throw PngError(path + ": pixel value " + std::to_string(highest) +
                       " is past the end of the palette");
    }
    std::vector<png_color> palette;
    for (const auto& entry : image.palette) {
        palette.push_back({entry[0], entry[1], entry[2]});
    }
    // Rows of a palette image are width bytes, one index per pixel.
    return EncodeRows(path, image.width, image.height, PNG_COLOR_TYPE_PALETTE, palette,
                      image.pixels.data(), static_cast<std::size_t>(image.width));
}

void WriteIndexedPng(const std::string& path, const IndexedImage& image) {
    WriteBytes(path, EncodeIndexedPng(path, image));
}

IndexedImage IndexedFromRgb(const std::string& what, int width, int height,
                            const std::uint8_t* indexes, const std::vector<std::uint8_t>& rgb) {
    CheckSize(what, width, height);
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (rgb.size() != 3 * count) {
        throw PngError(what + ": byte count does not match the image size");
    }
    // The indexes are copied as they are; the palette is built below from the colours seen.
    IndexedImage image{width, height, std::vector<std::uint8_t>(indexes, indexes + count), {}};
    // Each entry's colour as 0x01RRGGBB once a pixel uses it, 0 before.
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t i = 0; i < count; ++i) {
        // Bit 24 marks an entry as seen, so black (0, 0, 0) becomes 0x01000000 and can be told
        // apart from an unused 0.
        const std::uint32_t colour = 0x1000000u | static_cast<std::uint32_t>(rgb[3 * i]) << 16 |
                                     static_cast<std::uint32_t>(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
        // indexes[i] is a byte, so it always falls within the 256 entries.
        std::uint32_t& entry = colours[indexes[i]];
        if (entry == 0) {
            entry = colour;
        } else if (entry != colour) {
            throw PngError(what + ": palette index " + std::to_string(indexes[i]) + " shows two colours");
        }
    }
    std::size_t entries = colours.size();
    while (colours[entries - 1] == 0) --entries;  // the pixels use at least one entry
    for (std::size_t index = 0; index < entries; ++index) {
        const std::uint32_t colour = colours[index];
        // The marker bit falls away in the casts. An unused entry below the highest is still 0 and
        // so becomes black: indexes 0 and 2 give three entries, the middle one black.
        image.palette.push_back({static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                                 static_cast<std::uint8_t>(colour)});
    }
    return image;
}

namespace {

std::string EncodeTrueColour(const std::string& path, int width, int height,
                             const std::vector<std::uint8_t>& pixels, int colourType,
                             std::size_t channels) {
    CheckSize(path, width, height);
    // Rows are channels x width bytes, so a 2 x 2 RGB picture needs 12 bytes.
    if (pixels.size() != channels * static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw PngError(path + ": byte count does not match the image size");
    }
    return EncodeRows(path, width, height, colourType, {}, pixels.data(),
                      channels * static_cast<std::size_t>(width));
}

}  // namespace

std::string EncodeRgbPng(const std::string& path, int width, int height,
                        const std::vector<std::uint8_t>& rgb) {
    return EncodeTrueColour(path, width, height, rgb, PNG_COLOR_TYPE_RGB, 3);
}

void WriteRgbaPng(const std::string& path, int width, int height,
                  const std::vector<std::uint8_t>& rgba) {
    WriteBytes(path, EncodeTrueColour(path, width, height, rgba, PNG_COLOR_TYPE_RGB_ALPHA, 4));
}

void WriteRgbPng(const std::string& path, int width, int height,
                 const std::vector<std::uint8_t>& rgb) {
    WriteBytes(path, EncodeRgbPng(path, width, height, rgb));
}

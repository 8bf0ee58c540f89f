/*
 * Walks a PNG file's chunks from just after the signature and feeds each IDAT chunk's data through
 * one zlib inflate stream, which only counts what it produces. PictureStream keeps that stream's
 * state across calls, so all the IDAT chunks together form one compressed picture. The walk stops
 * with a message once the output passes rowBytes, once anything follows the stream's end, or once
 * bytes follow IEND. Chunks that are cut short end the walk without a message.
 */
#include "lib/png/png_extent.h"

#include <zlib.h>

#include <array>
#include <cstring>

namespace {

constexpr std::size_t kSignatureBytes = 8;
// Length and type before a chunk's data, its CRC after it.
constexpr std::size_t kChunkHeadBytes = 8, kChunkTailBytes = 4;

std::uint32_t BigEndian(const char* bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

// Inflates the IDAT chunks' data in turn into a scratch buffer, counting.
class PictureStream {
public:
    // When inflateInit fails, ok_ stays false and every Feed returns "", which leaves the file to
    // libpng.
    PictureStream() { ok_ = inflateInit(&stream_) == Z_OK; }
    ~PictureStream() { inflateEnd(&stream_); }
    PictureStream(const PictureStream&) = delete;
    PictureStream& operator=(const PictureStream&) = delete;

    bool ended() const { return ended_; }

    // Feeds one chunk's data; returns a problem, or "" (also when the data
    // is broken: libpng then says how).
    std::string Feed(std::string_view data, std::uint64_t rowBytes) {
        if (!ok_) return {};
        if (ended_) {
            return "an IDAT chunk follows the end of the compressed picture";
        }
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        stream_.avail_in = static_cast<uInt>(data.size());
        while (stream_.avail_in > 0) {
            std::array<Bytef, 1 << 15> scratch;
            stream_.next_out = scratch.data();
            stream_.avail_out = scratch.size();
            const int result = inflate(&stream_, Z_NO_FLUSH);
            // total_out counts over every Feed call, so the limit holds for the whole picture and
            // not just one chunk. It is checked after each inflate of at most 32 KiB (1 << 15), so
            // memory never grows past the scratch buffer whatever the stream holds.
            if (stream_.total_out > rowBytes) {
                return "the compressed picture holds more than its " + std::to_string(rowBytes) + " bytes of rows";
            }
            if (result == Z_STREAM_END) {
                ended_ = true;
                if (stream_.avail_in > 0) return "data follows the end of the compressed picture";
                return {};
            }
            if (result != Z_OK) {
                ok_ = false;
                return {};
            }
        }
        return {};
    }

private:
    z_stream stream_{};
    bool ok_ = false;
    bool ended_ = false;
};

}  // namespace

std::uint64_t PngRowBytes(std::uint32_t width, std::uint32_t height, int bitDepth) {
    // For example, width 3 at 4 bits is 12 bits, which rounds up to 2 bytes; the filter byte makes
    // 3, and height 2 gives 6. The 64-bit sums cannot overflow for 32-bit sizes.
    return std::uint64_t{height} * (1 + (std::uint64_t{width} * static_cast<unsigned>(bitDepth) + 7) / 8);
}

std::string PngTrailingDataProblem(std::string_view file, std::uint64_t rowBytes) {
    PictureStream picture;
    std::size_t at = kSignatureBytes;
    while (at < file.size()) {
        if (file.size() - at < kChunkHeadBytes) return {};
        const std::uint64_t length = BigEndian(file.data() + at);
        const std::string_view type = file.substr(at + 4, 4);
        // Nothing here can underflow: at is below the size and the head fits, so the right side is
        // the bytes left after the head. The data and its CRC must fit in them, and because length
        // is 64-bit, adding 4 cannot wrap.
        if (length + kChunkTailBytes > file.size() - at - kChunkHeadBytes) return {};
        const std::string_view data = file.substr(at + kChunkHeadBytes, length);
        at += kChunkHeadBytes + length + kChunkTailBytes;
        if (type == "IDAT") {
            if (std::string problem = picture.Feed(data, rowBytes); !problem.empty()) return problem;
        } else if (type == "IEND") {
            if (at < file.size()) return "the file goes on after its IEND chunk";
            return {};
        }
    }
    return {};
}

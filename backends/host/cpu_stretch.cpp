/*
 * Scales the picture into a window-sized image in two passes. First, each picture row is stretched
 * across the target's width into stretchedRows_. Then each device row either copies one of those
 * rows or blends two of them. Layout builds per-axis tap tables from ScalePicture's result, and
 * Draw uses the tables from the last Layout. Mix and MixRows round the same way, so the scalar
 * path and the SSE2 path give identical bytes.
 */
#include "backends/host/cpu_stretch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

#include "dos/platform.h"

namespace {

// Weights count in 256ths of `b`: keep plus weight is always 256, and that bound keeps every
// 16-bit lane sum below 65536.
constexpr int kFullWeight = 256;

// Each 8-bit channel of `a` and `b` mixed, `weight` 256ths of `b`, rounded
// as filtering hardware rounds: a dim edge would otherwise lean to its
// darker side by a visible share.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    constexpr std::uint32_t kHalves = 0x00800080u;
    const std::uint32_t keep = kFullWeight - weight;
    // Two channels share each 32-bit product, 16 bits apart. The largest sum, 255·256 + 128 =
    // 65408, still fits in 16 bits, so no lane carries into its neighbour. Example: channel 10
    // towards 20 at weight 64 gives 10·192 + 20·64 + 128 = 3328, and >> 8 gives 13 (12.5 rounded
    // up).
    const std::uint32_t evenLanes =
        (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight + kHalves) >> 8) & 0x00FF00FFu;
    // The odd channels were shifted down before mixing, so each result lands in its lane's high
    // byte, and the mask alone puts them back in place.
    const std::uint32_t oddLanes =
        (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight + kHalves) & 0xFF00FF00u;
    return evenLanes | oddLanes;
}

// Rows `a` and `b` mixed, `weight` 256ths of `b`: as Mix does it, four
// pixels at a time where the processor can.
void MixRows(const std::uint32_t* a, const std::uint32_t* b, int weight, std::uint32_t* out, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi16(static_cast<short>(kFullWeight - weight));
    const __m128i take = _mm_set1_epi16(static_cast<short>(weight));
    const __m128i halves = _mm_set1_epi16(0x80);
    // Bytes widen to 16-bit lanes with zeros, then take Mix's sum, +128 and >> 8. Keep is 256 when
    // weight is 0, which still fits a lane.
    const auto half = [&](__m128i x, __m128i y) {
        const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(x, keep), _mm_mullo_epi16(y, take));
        return _mm_srli_epi16(_mm_add_epi16(sum, halves), 8);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        // Rows next to each other mostly have the same colours.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(x, y)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), x);
            continue;
        }
        const __m128i low = half(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero));
        const __m128i high = half(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) out[i] = Mix(a[i], b[i], static_cast<std::uint32_t>(weight));
}

}  // namespace

// `target` device pixels from `pixels` picture pixels, each sampled at the
// device pixel's centre: the nearest picture pixel, or linear filtering of
// an intermediate image of `intermediate` pixels (a whole multiple).
std::vector<CpuStretch::Tap> CpuStretch::Taps(int target, int pixels, int intermediate, bool linear) {
    // Intermediate pixels per picture pixel; linear taps divide by it to map an intermediate pixel
    // back to its picture pixel.
    const int factor = intermediate / pixels;
    std::vector<Tap> taps(static_cast<std::size_t>(std::max(target, 0)));
    for (int i = 0; i < target; ++i) {
        Tap& tap = taps[static_cast<std::size_t>(i)];
        if (!linear) {
            // Example, 320 to 640: device pixel 1 samples at 1.5·320/640 = 0.75, which is picture
            // pixel 0.
            tap.first = tap.second = std::min(static_cast<int>((i + 0.5) * pixels / target), pixels - 1);
            continue;
        }
        const double at = (i + 0.5) * intermediate / target;
        // The intermediate pixel whose centre is at or before the sample point. It and its right
        // neighbour are clamped at the edges.
        const double left = std::floor(at - 0.5);
        const int a = std::clamp(static_cast<int>(left), 0, intermediate - 1);
        const int b = std::clamp(static_cast<int>(left) + 1, 0, intermediate - 1);
        tap.first = a / factor;
        tap.second = b / factor;
        // Example, 320 via 960 to 1280: device pixel 4 samples at 3.375, so the intermediate
        // pixels are 2 and 3, which are picture pixels 0 and 1, with weight lround(0.875·256) =
        // 224. Two taps on one picture pixel need no mix.
        tap.weight = tap.first == tap.second ? 0 : static_cast<int>(std::lround((at - 0.5 - left) * kFullWeight));
    }
    return taps;
}

void CpuStretch::Layout(int width, int height, ScalingMode mode) {
    // The tables are kept while size and mode are unchanged; an empty columns_ means nothing is
    // laid out yet.
    if (width == width_ && height == height_ && mode == mode_ && !columns_.empty()) return;
    width_ = width;
    height_ = height;
    mode_ = mode;
    scaling_ = ScalePicture(width, height, mode);
    columns_ = Taps(scaling_.target.w, kScreenWidth, scaling_.intermediateWidth, scaling_.linear);
    rows_ = Taps(scaling_.target.h, kScreenHeight, scaling_.intermediateHeight, scaling_.linear);
    columnSources_.clear();
    mixedColumns_.clear();
    for (std::size_t x = 0; x < columns_.size(); ++x) {
        columnSources_.push_back(static_cast<std::uint16_t>(columns_[x].first));
        if (columns_[x].weight != 0) mixedColumns_.push_back(x);
    }
    // One stretched row per picture row, target width wide.
    stretchedRows_.assign(static_cast<std::size_t>(kScreenHeight) * columns_.size(), 0);
}

void CpuStretch::StretchRow(const std::uint32_t* in, std::uint32_t* out) const {
    for (std::size_t x = 0; x < columnSources_.size(); ++x) out[x] = in[columnSources_[x]];
    for (const std::size_t x : mixedColumns_) {
        const Tap& tap = columns_[x];
        const std::uint32_t left = in[tap.first];
        const std::uint32_t right = in[tap.second];
        // Neighbours mostly have the same colour.
        if (left != right) out[x] = Mix(left, right, static_cast<std::uint32_t>(tap.weight));
    }
}

// `pitch` is in bytes, hence the byte-pointer step for each row.
void CpuStretch::Draw(const std::uint32_t* picture, std::uint32_t* image, int pitch) {
    const PictureRect& target = scaling_.target;
    const std::size_t width = columns_.size();
    const auto stretched = [&](int y) { return stretchedRows_.data() + static_cast<std::size_t>(y) * width; };
    // Each picture row is stretched once, however many device rows read it.
    for (int y = 0; y < kScreenHeight; ++y) {
        StretchRow(picture + static_cast<std::ptrdiff_t>(y) * kScreenWidth, stretched(y));
    }
    const std::size_t leftBytes = static_cast<std::size_t>(target.x) * sizeof(std::uint32_t);
    const std::size_t rightBytes = static_cast<std::size_t>(width_ - target.x - target.w) * sizeof(std::uint32_t);
    for (int y = 0; y < height_; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(image) +
                                                     static_cast<std::ptrdiff_t>(y) * pitch);
        if (y < target.y || y >= target.y + target.h) {
            std::memset(out, 0, static_cast<std::size_t>(width_) * sizeof *out);
            continue;
        }
        std::memset(out, 0, leftBytes);
        std::memset(out + target.x + target.w, 0, rightBytes);
        const Tap& tap = rows_[static_cast<std::size_t>(y - target.y)];
        // An unmixed row is one memcpy; a mixed row blends two stretched rows vertically.
        if (tap.weight == 0) {
            std::memcpy(out + target.x, stretched(tap.first), width * sizeof *out);
        } else {
            MixRows(stretched(tap.first), stretched(tap.second), tap.weight, out + target.x, target.w);
        }
    }
}

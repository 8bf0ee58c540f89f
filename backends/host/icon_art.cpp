#include "backends/host/icon_art.h"

#include <algorithm>
#include <array>

#include "assets/resources.h"
#include "backends/host/icon_pixel_art.h"
#include "pc/vga_adapter.h"

namespace {

// The icon's picture (assets/icon_picture.png) is a square of this size.
constexpr int kArtSize = 100;

// How much of each source pixel one destination pixel covers, along one
// axis: source index and weight (the weights of a pixel add up to 1).
struct Share {
    int source;
    double weight;
};

// From the picture's size up, every picture pixel becomes a whole square
// of pixels, centred with transparent padding, so no edge turns soft or
// uneven; below it, each pixel averages the area it covers.
std::vector<std::vector<Share>> Shares(int size) {
    std::vector<std::vector<Share>> shares(size);
    if (size >= kArtSize) {
        const int times = size / kArtSize;
        const int padding = (size - times * kArtSize) / 2;
        for (int i = padding; i < padding + times * kArtSize; ++i) shares[i].push_back({(i - padding) / times, 1.0});
        return shares;
    }
    const double step = static_cast<double>(kArtSize) / size;
    for (int i = 0; i < size; ++i) {
        const double begin = i * step;
        const double end = begin + step;
        for (int s = static_cast<int>(begin); s < kArtSize && s < end; ++s) {
            const double covered = std::min<double>(s + 1, end) - std::max<double>(s, begin);
            if (covered > 0) shares[i].push_back({s, covered / step});
        }
    }
    return shares;
}

// Fills from the given pixels to their four neighbours while passable says so.
template <typename Passable>
std::vector<bool> Flood(std::vector<int> todo, Passable passable) {
    std::vector<bool> reached(kArtSize * kArtSize, false);
    while (!todo.empty()) {
        const int at = todo.back();
        todo.pop_back();
        if (reached[at] || !passable(at)) continue;
        reached[at] = true;
        const int x = at % kArtSize, y = at / kArtSize;
        if (x > 0) todo.push_back(at - 1);
        if (x + 1 < kArtSize) todo.push_back(at + 1);
        if (y > 0) todo.push_back(at - kArtSize);
        if (y + 1 < kArtSize) todo.push_back(at + kArtSize);
    }
    return reached;
}

// Which pixels of the square are the disc with its ring and dark rim: the
// night sky (entry 0) is what can be reached from the square's edge, and
// of the rest, the stars stand apart; the disc is the part that holds the
// square's centre.
std::vector<bool> DiscMask(const std::vector<std::uint8_t>& square) {
    std::vector<int> edge;
    for (int i = 0; i < kArtSize; ++i) {
        edge.insert(edge.end(), {i, (kArtSize - 1) * kArtSize + i, i * kArtSize, i * kArtSize + kArtSize - 1});
    }
    const std::vector<bool> sky = Flood(edge, [&](int at) { return square[at] == 0; });
    const int centre = kArtSize / 2 * kArtSize + kArtSize / 2;
    return Flood({centre}, [&](int at) { return !sky[at]; });
}

std::uint8_t Byte(double value) { return static_cast<std::uint8_t>(std::clamp(value + 0.5, 0.0, 255.0)); }

}  // namespace

std::vector<std::uint8_t> IconPixels(int size) {
    if (std::vector<std::uint8_t> drawn = HandPixelledIcon(size); !drawn.empty()) return drawn;

    std::array<Rgb, 256> colours;
    for (int entry = 0; entry < 256; ++entry) colours[entry] = RgbOfEntry(IconPalette, entry);
    const std::vector<std::uint8_t> square(IconPicture.begin(), IconPicture.end());
    const std::vector<bool> disc = DiscMask(square);

    const std::vector<std::vector<Share>> shares = Shares(size);
    std::vector<std::uint8_t> icon;
    icon.reserve(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double red = 0, green = 0, blue = 0, cover = 0;
            for (const Share& row : shares[y]) {
                for (const Share& column : shares[x]) {
                    const int at = row.source * kArtSize + column.source;
                    if (!disc[at]) continue;
                    const Rgb& c = colours[square[at]];
                    const double weight = row.weight * column.weight;
                    red += c.red * weight;
                    green += c.green * weight;
                    blue += c.blue * weight;
                    cover += weight;
                }
            }
            if (cover == 0) {
                icon.insert(icon.end(), {0, 0, 0, 0});
                continue;
            }
            icon.insert(icon.end(), {Byte(red / cover), Byte(green / cover), Byte(blue / cover), Byte(cover * 255)});
        }
    }
    return icon;
}

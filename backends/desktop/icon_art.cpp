#include "backends/desktop/icon_art.h"

#include <algorithm>
#include <array>

#include "assets/resources.h"
#include "pc/vga_adapter.h"

namespace {

// The square of the title picture that holds the sun disc.
constexpr int kArtX = 32;
constexpr int kArtY = 0;
constexpr int kArtSize = 100;

// How much of each source pixel one destination pixel covers, along one
// axis: source index and weight (the weights of a pixel add up to 1).
struct Share {
    int source;
    double weight;
};

std::vector<std::vector<Share>> Shares(int size) {
    std::vector<std::vector<Share>> shares(size);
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

}  // namespace

std::vector<std::uint8_t> IconPixels(int size) {
    // The picture record: width - 1 and height - 1 as little-endian words,
    // then the pixels; the palette in 6-bit components.
    const int width = (TitlePicture[0] | TitlePicture[1] << 8) + 1;
    const std::uint8_t* pixels = TitlePicture.data() + 4;
    std::array<Rgb, 256> colours;
    for (int entry = 0; entry < 256; ++entry) {
        colours[entry] = RgbOfEntry(TitlePalette, entry);
    }

    const std::vector<std::vector<Share>> shares = Shares(size);
    std::vector<std::uint8_t> icon;
    icon.reserve(static_cast<std::size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double red = 0, green = 0, blue = 0;
            for (const Share& row : shares[y]) {
                for (const Share& column : shares[x]) {
                    const Rgb& c = colours[pixels[(kArtY + row.source) * width + kArtX + column.source]];
                    const double weight = row.weight * column.weight;
                    red += c.red * weight;
                    green += c.green * weight;
                    blue += c.blue * weight;
                }
            }
            for (const double component : {red, green, blue}) {
                icon.push_back(static_cast<std::uint8_t>(std::clamp(component + 0.5, 0.0, 255.0)));
            }
        }
    }
    return icon;
}

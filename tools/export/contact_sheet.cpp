/*
 * Builds one indexed image holding every Screen stop's 320 x 200 picture in a six-column grid,
 * each labelled below with its path in the console font. SheetPalette gathers the sheet's colours
 * as pictures are copied: black paper and white ink first, then each colour a picture draws with.
 * Each picture's indexes are remapped through toSheet, and a 257th distinct colour throws
 * ExportError.
 */
#include "tools/export/contact_sheet.h"

#include <algorithm>

#include "dos/console_font.h"
#include "tools/export/export_error.h"

namespace {

constexpr int kColumns = 6;
constexpr int kGap = 8;          // around and between the pictures
constexpr int kLabelHeight = 12;  // an 8-pixel label line with room
constexpr int kCellWidth = 320 + kGap;
// Thirteen screens, for example, make 3 rows and a sheet 6 x 328 + 8 = 1976 wide and 3 x 220 + 8 =
// 668 high.
constexpr int kCellHeight = 200 + kLabelHeight + kGap;

using Colour = std::array<std::uint8_t, 3>;

// The sheet's palette, gathered as the pictures are placed.
class SheetPalette {
public:
    // Indexes follow first appearance: the first colour asked for gets 0, and a repeat gets its
    // earlier index.
    std::uint8_t IndexOf(const Colour& colour) {
        const auto found = std::find(colours_.begin(), colours_.end(), colour);
        if (found != colours_.end()) return static_cast<std::uint8_t>(found - colours_.begin());
        if (colours_.size() == 256) throw ExportError("the contact sheet needs more than 256 colours");
        colours_.push_back(colour);
        return static_cast<std::uint8_t>(colours_.size() - 1);
    }
    // Moves the colours out, so it is called once, after the last picture is placed.
    std::vector<Colour> Take() { return std::move(colours_); }

private:
    std::vector<Colour> colours_;
};

void DrawLabel(IndexedImage& sheet, int left, int top, const std::string& label, std::uint8_t ink) {
    // 40 characters of 8 pixels span the picture's width; the rest of a longer label is cut.
    const std::size_t fits = 320 / 8;
    for (std::size_t i = 0; i < std::min(label.size(), fits); ++i) {
        const auto code = static_cast<unsigned char>(label[i]);
        // A code of 128 or more draws nothing but still takes its 8-pixel cell.
        if (code >= 128) continue;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                if ((kConsoleFont[code][y] & (0x80 >> x)) == 0) continue;
                const int px = left + static_cast<int>(i) * 8 + x;
                sheet.pixels[static_cast<std::size_t>((top + y) * sheet.width + px)] = ink;
            }
        }
    }
}

}  // namespace

IndexedImage ContactSheet(const MagazineMap& map, const TourPictures& pictures) {
    std::vector<std::size_t> screens;
    for (std::size_t i = 0; i < map.stops.size(); ++i) {
        // The index is kept rather than the stop, because pictures.stops is read at the same index
        // as map.stops.
        if (map.stops[i].kind == Stop::Kind::Screen) screens.push_back(i);
    }
    const int count = static_cast<int>(screens.size());
    const int rows = (count + kColumns - 1) / kColumns;
    SheetPalette palette;
    const std::uint8_t paper = palette.IndexOf({0, 0, 0});
    const std::uint8_t ink = palette.IndexOf({255, 255, 255});
    IndexedImage sheet;
    sheet.width = kColumns * kCellWidth + kGap;
    sheet.height = rows * kCellHeight + kGap;
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height), paper);

    for (int s = 0; s < count; ++s) {
        const Stop& stop = map.stops[screens[static_cast<std::size_t>(s)]];
        const IndexedImage& picture = pictures.stops[screens[static_cast<std::size_t>(s)]].image;
        // The picture's own palette indexes, mapped into the sheet's.
        std::array<std::uint8_t, 256> toSheet{};
        std::array<bool, 256> used{};
        // Only indexes that the picture's pixels draw with take a sheet colour, so unused palette
        // entries cost nothing.
        for (std::uint8_t index : picture.pixels) used[index] = true;
        for (std::size_t index = 0; index < picture.palette.size(); ++index) {
            if (used[index]) toSheet[index] = palette.IndexOf(picture.palette[index]);
        }
        // Screen s = 7, for example, sits in column 1 of row 1: left = 8 + 328 = 336 and top = 8 +
        // 220 = 228.
        const int left = kGap + (s % kColumns) * kCellWidth;
        const int top = kGap + (s / kColumns) * kCellHeight;
        for (int y = 0; y < 200; ++y) {
            std::uint8_t* out = sheet.pixels.data() + static_cast<std::size_t>((top + y) * sheet.width + left);
            const std::uint8_t* in = picture.pixels.data() + y * 320;
            for (int x = 0; x < 320; ++x) out[x] = toSheet[in[x]];
        }
        // The label starts 3 pixels below the picture, so its 8 pixel lines end within the
        // 12-pixel label band.
        DrawLabel(sheet, left, top + 200 + 3, stop.path, ink);
    }
    sheet.palette = palette.Take();
    return sheet;
}

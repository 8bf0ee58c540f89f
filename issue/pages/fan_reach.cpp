#include "issue/pages/fan_reach.h"

#include <array>

#include "app/layout.h"
#include "dos/platform.h"
#include "screen/line_walk.h"

namespace {

// The fan lies in the top rows of the screen, above the last line's end.
constexpr int kFanHeight = kFanLastLine + 1;
using FanMask = std::array<bool, kScreenWidth * kFanHeight>;

// The pixels of the fan's lines as the header draws them (DrawFan).
const FanMask& Fan() {
    static const FanMask mask = [] {
        FanMask fan{};
        for (int k = kFanFirstLine; k <= kFanLastLine; ++k) {
            WalkSlopingLine(kFanApexX, FanLineTopY(k), kFanRightX, k, [&fan](int x, int y) {
                fan[static_cast<std::size_t>(y * kScreenWidth + x)] = true;
            });
        }
        return fan;
    }();
    return mask;
}

}  // namespace

bool FanCovers(int x, int y) {
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kFanHeight) return false;
    return Fan()[static_cast<std::size_t>(y * kScreenWidth + x)];
}

bool GridCellTouchesFan(long long row, long long column) {
    if (row < 1 || row > kGridRows || column < 1 || column > kGridColumns) return false;
    const int left = static_cast<int>(column - 1) * kGridCellWidth;
    const int top = static_cast<int>(row - 1) * kGridCellHeight;
    // Only the header's rows count: the fan's last pixels end in the gap
    // under row 6, above the first row of the page.
    if (top >= kFanHeight) return false;
    for (int y = top - 1; y <= top + kGridGlyphHeight; ++y) {
        for (int x = left - 1; x <= left + kGridCellWidth; ++x) {
            if (FanCovers(x, y)) return true;
        }
    }
    return false;
}

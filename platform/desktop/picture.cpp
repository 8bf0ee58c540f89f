#include "platform/desktop/picture.h"

#include <cstring>

#include "platform/platform.h"

void ComposePicture(const std::uint8_t* video, const DacTable& dac, std::uint8_t* out, int pitch) {
    std::array<std::uint32_t, 256> colours;
    for (int entry = 0; entry < 256; ++entry) {
        // Built once per call: 256 conversions instead of one per pixel. For example,
        // DacTo8Bit(32) is (8160 + 31) / 63 = 130.
        colours[entry] = 0xFF000000u | std::uint32_t{DacTo8Bit(dac[entry * 3])} << 16 |
                         std::uint32_t{DacTo8Bit(dac[entry * 3 + 1])} << 8 |
                         DacTo8Bit(dac[entry * 3 + 2]);
    }
    for (int y = 0; y < kScreenHeight; ++y) {
        std::uint32_t row[kScreenWidth];
        for (int x = 0; x < kScreenWidth; ++x) row[x] = colours[video[y * kScreenWidth + x]];
        // memcpy means out + y * pitch needs no 4-byte alignment; the words land in the machine's
        // byte order.
        std::memcpy(out + y * pitch, row, sizeof row);
    }
}

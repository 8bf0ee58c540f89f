#include "tests/test_module.h"

#include <cstdint>

namespace {

void PutWord(std::string& out, std::size_t at, int value) {
    out[at] = static_cast<char>(value >> 8);
    out[at + 1] = static_cast<char>(value & 0xff);
}

// A row's cell: sample 1, a ProTracker period, an effect and its value.
void PutNote(std::string& out, std::size_t at, int period, int effect, int value) {
    out[at] = static_cast<char>((period >> 8) & 0x0f);
    out[at + 1] = static_cast<char>(period & 0xff);
    out[at + 2] = static_cast<char>(0x10 | effect);
    out[at + 3] = static_cast<char>(value);
}

}  // namespace

std::string TestModule(int speed, const std::string& name) {
    constexpr std::size_t kHeader = 20 + 31 * 30 + 2 + 128 + 4;
    constexpr std::size_t kPattern = kTestModuleRows * 4 * 4;
    constexpr int kSampleWords = 16;  // 32 bytes: one period of a square wave
    std::string out(kHeader + kPattern + kSampleWords * 2, '\0');
    out.replace(0, std::min<std::size_t>(name.size(), 20), name.substr(0, 20));
    const std::size_t sample = 20;
    out.replace(sample, 6, "square");
    PutWord(out, sample + 22, kSampleWords);
    out[sample + 25] = 48;  // volume
    PutWord(out, sample + 26, 0);
    PutWord(out, sample + 28, kSampleWords);  // the whole sample loops
    out[20 + 31 * 30] = 1;                    // one position
    out[20 + 31 * 30 + 1] = 127;
    out.replace(kHeader - 4, 4, "M.K.");
    // Channel 0 a melody, channel 1 a bass every other beat; the first row
    // sets the speed.
    const int melody[] = {428, 381, 339, 320, 285, 320, 339, 381};
    for (int row = 0; row < kTestModuleRows; row += 8) {
        const std::size_t cell = kHeader + row * 16;
        PutNote(out, cell, melody[row / 8], row == 0 ? 0xf : 0, row == 0 ? speed : 0);
        if (row % 16 == 0) PutNote(out, cell + 4, 856, 0, 0);
    }
    for (int i = 0; i < kSampleWords * 2; ++i)
        out[kHeader + kPattern + i] = static_cast<char>(i < kSampleWords ? 90 : -90);
    return out;
}

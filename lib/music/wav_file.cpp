/*
 * Builds a complete WAV file in memory: a 44-byte RIFF header worked out from the sample count and
 * the music's channel count and rate, then every sample.
 */
#include "lib/music/wav_file.h"

#include "lib/music/module_player.h"

namespace {

// Writes the low byte first, so 0x12345678 in 4 bytes gives 78 56 34 12.
void PutLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

std::string WavFile(std::span<const std::int16_t> samples) {
    constexpr std::uint32_t kBytesPerFrame = kMusicChannels * sizeof(std::int16_t);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    std::string out;
    out.reserve(kWavHeaderSize + dataBytes);
    out += "RIFF";
    // The RIFF size counts everything after its own field, which is 36 header bytes plus the data.
    // So 4000 data bytes give 4036.
    PutLittle(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittle(out, 16, 4);  // the format chunk's size
    PutLittle(out, 1, 2);   // PCM
    PutLittle(out, kMusicChannels, 2);
    PutLittle(out, kMusicRate, 4);
    PutLittle(out, kMusicRate * kBytesPerFrame, 4);
    PutLittle(out, kBytesPerFrame, 2);
    PutLittle(out, 16, 2);  // bits a sample
    out += "data";
    PutLittle(out, dataBytes, 4);
    for (const std::int16_t sample : samples) PutLittle(out, static_cast<std::uint16_t>(sample), 2);
    return out;
}

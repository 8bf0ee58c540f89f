// Rendered music as a WAV file: the canonical 44-byte header of PCM at the
// music's rate and format, then the samples, little-endian, as any audio
// program opens them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

inline constexpr std::size_t kWavHeaderSize = 44;

// `samples`: interleaved stereo, kMusicRate frames a second.
std::string WavFile(std::span<const std::int16_t> samples);

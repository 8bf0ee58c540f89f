#include "tools/music/instrument_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// XM plays a sample at 8363 Hz for C-4 before its transposition.
constexpr double kXmRateAtMiddleC = 8363.0;
constexpr double kMiddleC = 261.6255653;
constexpr double kDrumRate = 44100.0;
constexpr int kPeriod = 64;          // samples in one period of a tone
constexpr double kPeak = 0.9 * 32767;  // headroom for interpolation overshoot

// The transposition that plays a sample recorded at rate as if at 8363 Hz.
void Transpose(double rate, SynthesisedSample& sample) {
    const int steps = static_cast<int>(std::lround(12.0 * 128.0 * std::log2(rate / kXmRateAtMiddleC)));
    sample.relativeNote = static_cast<int>(std::floor((steps + 64) / 128.0));
    sample.finetune = steps - sample.relativeNote * 128;
}

// Partial k's amplitude (k from 1) in each waveform's Fourier series.
double PartialAmplitude(Waveform wave, int k) {
    switch (wave) {
        case Waveform::kSine: return k == 1 ? 1.0 : 0.0;
        case Waveform::kTriangle: return k % 2 == 0 ? 0.0 : ((k / 2) % 2 == 0 ? 1.0 : -1.0) / (k * k);
        case Waveform::kSquare: return k % 2 == 0 ? 0.0 : 1.0 / k;
        case Waveform::kSaw: return 1.0 / k;
    }
    return 0.0;
}

std::vector<std::int16_t> Normalised(const std::vector<double>& signal) {
    double peak = 0.0;
    for (double v : signal) peak = std::max(peak, std::abs(v));
    std::vector<std::int16_t> pcm;
    pcm.reserve(signal.size());
    for (double v : signal) {
        pcm.push_back(static_cast<std::int16_t>(std::lround(peak > 0.0 ? v / peak * kPeak : 0.0)));
    }
    return pcm;
}

int Ticks(int ms, int bpm) { return static_cast<int>(std::lround(ms * bpm / 2500.0)); }

// Rises from silence over the attack, falls to the sustain level, holds,
// and dies over the release. An attack shorter than a tick starts the note
// at full level at once (the player ramps every start over a few samples,
// so it does not click); rising from silence would keep its first tick
// silent.
std::vector<EnvelopePoint> Envelope(const ToneSettings& tone, int bpm, int& sustainPoint) {
    const int attack = Ticks(tone.attackMs, bpm);
    const int decay = std::max(1, Ticks(tone.decayMs, bpm));
    const int release = std::max(1, Ticks(tone.releaseMs, bpm));
    std::vector<EnvelopePoint> points;
    if (attack > 0) points.push_back({0, 0});
    points.push_back({attack, 64});
    points.push_back({attack + decay, tone.sustain});
    sustainPoint = static_cast<int>(points.size()) - 1;
    points.push_back({attack + decay + release, 0});
    return points;
}

SynthesisedSample Tone(const ToneSettings& tone, int bpm) {
    // A chorus voice a few cents sharp: it makes one period more than the
    // main voice over the loop, so the loop joins without a seam.
    int periods = 1;
    if (tone.chorusCents > 0) {
        periods = static_cast<int>(std::lround(1.0 / (std::exp2(tone.chorusCents / 1200.0) - 1.0)));
    }
    const std::size_t length = static_cast<std::size_t>(periods) * kPeriod;
    // Every partial of either voice makes a whole number of cycles over the
    // loop, so one table of a sine over the loop serves them all, exactly.
    std::vector<double> sine(length);
    for (std::size_t i = 0; i < length; ++i) {
        sine[i] = std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(length));
    }
    std::vector<double> signal(length);
    const int voices = tone.chorusCents > 0 ? 2 : 1;
    for (int voice = 0; voice < voices; ++voice) {
        const std::size_t cycles = static_cast<std::size_t>(periods + voice);
        for (std::size_t k = 1; k <= static_cast<std::size_t>(tone.harmonics); ++k) {
            const double amplitude = PartialAmplitude(tone.wave, static_cast<int>(k));
            if (amplitude == 0.0) continue;
            for (std::size_t i = 0; i < length; ++i) signal[i] += amplitude * sine[k * cycles * i % length];
        }
    }
    SynthesisedSample sample;
    sample.pcm = Normalised(signal);
    sample.looped = true;
    Transpose(kMiddleC * kPeriod, sample);
    sample.envelope = Envelope(tone, bpm, sample.sustainPoint);
    if (tone.vibrato > 0) {
        // About 5 Hz, reaching its depth after about a third of a second,
        // so short notes stay straight and long ones sing.
        const double ticksPerSecond = bpm / 2.5;
        sample.vibratoDepth = tone.vibrato;
        sample.vibratoRate = std::clamp(static_cast<int>(std::lround(5.0 * 256.0 / ticksPerSecond)), 1, 63);
        sample.vibratoSweep = static_cast<int>(std::lround(ticksPerSecond / 3.0));
    }
    return sample;
}

// One-pole filter coefficient for a cut-off frequency at the drum rate.
double FilterCoefficient(int hz) { return 1.0 - std::exp(-2.0 * std::numbers::pi * hz / kDrumRate); }

SynthesisedSample Drum(const DrumSettings& drum) {
    const std::size_t length = static_cast<std::size_t>(drum.lengthMs * kDrumRate / 1000.0);
    const double lowpass = drum.lowpassHz > 0 ? FilterCoefficient(drum.lowpassHz) : 1.0;
    const double highpass = drum.highpassHz > 0 ? FilterCoefficient(drum.highpassHz) : 0.0;
    const double glideEnd = drum.dropHz > 0 ? drum.dropHz : drum.toneHz;
    const double decaySeconds = drum.decayMs / 1000.0;
    const std::size_t fadeOut = std::min<std::size_t>(length, static_cast<std::size_t>(kDrumRate * 0.005));
    std::uint32_t noiseState = 0x2545F491u;
    double phase = 0.0, smooth = 0.0, low = 0.0;
    std::vector<double> signal(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kDrumRate;
        const double glide = std::exp(-t / (decaySeconds * 0.5));
        const double frequency = glideEnd + (drum.toneHz - glideEnd) * glide;
        phase += 2.0 * std::numbers::pi * frequency / kDrumRate;
        noiseState = noiseState * 1664525u + 1013904223u;
        const double white = static_cast<double>(noiseState >> 8) / (1u << 23) - 1.0;
        const double mix = (100 - drum.noise) / 100.0 * (drum.toneHz > 0 ? std::sin(phase) : 0.0) +
                           drum.noise / 100.0 * white;
        smooth += lowpass * (mix - smooth);
        low += highpass * (smooth - low);
        const double filtered = smooth - (drum.highpassHz > 0 ? low : 0.0);
        // Exponential decay, and a short fade at the end so the sound
        // never stops on a step.
        double level = std::exp(-t / decaySeconds);
        if (i + fadeOut >= length) level *= static_cast<double>(length - i) / (fadeOut + 1);
        signal[i] = filtered * level;
    }
    SynthesisedSample sample;
    sample.pcm = Normalised(signal);
    Transpose(kDrumRate, sample);
    return sample;
}

}  // namespace

SynthesisedSample SynthesiseInstrument(const Instrument& instrument, int bpm) {
    return instrument.drum ? Drum(instrument.drumSettings) : Tone(instrument.tone, bpm);
}

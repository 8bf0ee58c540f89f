// Synthesising an instrument's sample from its score settings: a looped,
// band-limited period for a tone, a one-shot decaying sound for a drum. The
// same settings always give the same samples (the noise is a fixed
// sequence), so the modules come out byte for byte the same.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/music/score.h"

struct EnvelopePoint {
    int tick = 0;
    int level = 0;  // 0..64
};

struct SynthesisedSample {
    std::vector<std::int16_t> pcm;
    bool looped = false;  // the whole sample loops
    // The transposition that makes note C-4 sound at the sample's pitch.
    int relativeNote = 0;
    int finetune = 0;  // 1/128 semitone, -128..127
    // The volume envelope in ticks; empty for none. The level holds at the
    // sustain point until the key is released.
    std::vector<EnvelopePoint> envelope;
    int sustainPoint = 0;
    // XM's automatic vibrato: depth, rate (1/256 of a cycle a tick) and the
    // ticks it takes to reach that depth.
    int vibratoDepth = 0;
    int vibratoRate = 0;
    int vibratoSweep = 0;
};

// bpm decides a tick's length (2.5 s / bpm), which the envelope counts in.
SynthesisedSample SynthesiseInstrument(const Instrument& instrument, int bpm);

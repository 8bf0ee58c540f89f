// A tune as its score describes it: instruments synthesised from a few
// settings, tracks (one channel's rows), the order in which rows of tracks
// play side by side, and the loop's restart point. The parser makes it, the
// module writer turns it into an XM module.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class Waveform { kSine, kTriangle, kSquare, kSaw };

// A pitched voice: one period of a band-limited waveform (a second voice a
// few cents higher when chorus is set), looped, shaped by a volume envelope.
struct ToneSettings {
    Waveform wave = Waveform::kSine;
    int harmonics = 24;   // partials kept, 1..31: fewer sound darker
    int chorusCents = 0;  // 0..50
    int attackMs = 10;
    int decayMs = 0;
    int sustain = 64;     // the level held after the decay, 0..64
    int releaseMs = 100;  // after a key-off
    int vibrato = 0;      // depth of a vibrato of about 5 Hz that sets in as the note is held, 0..15
};

// A one-shot percussion sound: a sine gliding from one pitch to another
// mixed with noise, both dying away, through a low-pass and a high-pass.
struct DrumSettings {
    int toneHz = 0;      // 0: noise only
    int dropHz = 0;      // the pitch the tone glides to; 0: it stays
    int noise = 0;       // 0..100 percent of the mix
    int decayMs = 100;   // time for the sound to fall to a third
    int lengthMs = 300;
    int lowpassHz = 0;   // 0: open
    int highpassHz = 0;  // 0: none
};

struct Instrument {
    std::string name;
    bool drum = false;
    ToneSettings tone;
    DrumSettings drumSettings;
    int volume = 64;  // 0..64
    int pan = 0;      // -100 (left) .. 100 (right)
};

inline constexpr int kNoNote = 0;
inline constexpr int kKeyOff = 97;  // the XM note that releases a key
inline constexpr int kNoVolume = -1;

// One row of one channel, in XM's terms: note 1..96 (C-0 is 1), instrument
// 1..128 or 0, effect type and parameter (both 0 for none).
struct Cell {
    int note = kNoNote;
    int instrument = 0;
    int volume = kNoVolume;  // 0..64
    int effect = 0;
    int parameter = 0;

    bool operator==(const Cell&) const = default;
};

struct Track {
    std::string name;
    std::vector<Cell> rows;
};

inline constexpr int kSilentTrack = -1;

struct Score {
    std::string title;
    std::string composer;
    int speed = 6;   // ticks a row
    int bpm = 125;
    std::vector<std::string> channels;
    std::vector<Instrument> instruments;
    std::vector<Track> tracks;
    // Each entry: a track index (or kSilentTrack) per channel.
    std::vector<std::vector<int>> order;
    int restart = 0;  // the order entry the tune loops back to
};

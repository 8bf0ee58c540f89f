// What the reader hears, the same for every host: the tunes in the
// playlist's order, each as many times over as it says, then the next, after
// the last the first again; music on and off (F9), the next tune (F10), a
// volume. The host pulls samples from it into its audio output; it knows
// no audio device.
//
// Not thread-safe: a host whose audio runs on a thread of its own holds
// that thread off (SDL: the device's lock) around every call but Render,
// which it makes from there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lib/music/module_player.h"
#include "lib/music/playlist.h"

inline constexpr int kLoudestVolume = 100;

struct SoundSettings {
    bool on = true;
    int volume = kLoudestVolume;  // 0..kLoudestVolume
};

class Soundtrack {
public:
    Soundtrack(std::vector<Tune> tunes, SoundSettings settings);

    // `frames` stereo frames of what is heard now (silence when off or
    // without tunes); playing moves on by as much.
    void Render(std::int16_t* out, std::size_t frames);

    // Music on or off; off holds the tune where it is.
    void Toggle() { settings_.on = !settings_.on; }
    bool On() const { return settings_.on; }
    // The next tune from its beginning (after the last the first).
    void Next();
    void SetVolume(int volume);
    int Volume() const { return settings_.volume; }

    // Another issue's tunes (a save in a watched folder). The tune playing
    // plays on when the new list has it unchanged; a changed one starts
    // again from its beginning; one no longer listed gives way to the first.
    void Replace(std::vector<Tune> tunes);

    // The tune that plays (or will when music is on); null without tunes.
    const Tune* Playing() const { return tunes_.empty() ? nullptr : &tunes_[current_]; }
    // Whether Render gives anything but silence.
    bool Audible() const { return settings_.on && !tunes_.empty(); }

private:
    void StartTune(std::size_t index);

    std::vector<Tune> tunes_;
    SoundSettings settings_;
    std::size_t current_ = 0;
    ModulePlayer player_;
};

// One tracker module rendered to PCM: 44100 frames a second, stereo, signed
// 16-bit samples interleaved left first. Every host and tool renders through
// here with the same player settings, so that the window, an offline render
// and the page give the same samples.
//
// A module plays through and starts again where its author said; each time
// it reaches that point counts as one play-through. Render can stop right at
// the end of a number of play-throughs, so the next tune follows without a
// gap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kMusicRate = 44100;
inline constexpr int kMusicChannels = 2;

class ModulePlayer {
public:
    ModulePlayer();
    ~ModulePlayer();
    ModulePlayer(const ModulePlayer&) = delete;
    ModulePlayer& operator=(const ModulePlayer&) = delete;

    // Loads a module from memory and starts it from its beginning. Returns
    // what is wrong with it (see ModuleProblem), or empty when it plays.
    // A failed start leaves the player silent.
    std::string Start(std::string_view module);
    // Nothing loaded any more; Render gives silence.
    void Stop();

    // Renders up to `frames` stereo frames into `out` (2 samples a frame).
    // With `plays` > 0 it stops at the end of that many play-throughs since
    // Start and returns fewer; 0 plays on for ever. Returns the frames
    // written; none once finished or with nothing loaded.
    std::size_t Render(std::int16_t* out, std::size_t frames, int plays = 0);

    // Play-throughs completed since Start.
    int PlaysDone() const { return playsDone_; }
    // The module's name as its file gives it (may be empty).
    const std::string& Name() const { return name_; }

private:
    // Plays the next tick into the pending buffer; false at the module's end.
    bool NextTick();

    void* context_;
    bool loaded_ = false;
    std::string name_;
    int playsDone_ = 0;
    // The tick rendered last and how much of it was handed out.
    const std::int16_t* pending_ = nullptr;
    std::size_t pendingFrames_ = 0;
    std::size_t pendingUsed_ = 0;
    bool pendingStartsPlay_ = false;  // that tick begins a new play-through
};

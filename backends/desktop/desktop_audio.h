// The soundtrack through SDL's audio: a callback on SDL's audio thread pulls
// the samples, at the rate and format that every render of the modules
// uses, so that SDL's disk driver writes the same bytes as an offline
// render. The device opens when the music is first on and is paused while
// it is off; every change of what plays holds the callback off with the
// device's lock.
//
// Without an audio device the magazine runs silent, said in one line.
//
// With NEWSMAG_AUDIO_LOG set (to anything but empty or 0), the device's
// opening and closing are traced on standard error:
//
//   audio open DRIVER FRAMES
//   audio closed LATE THREADS
//
// FRAMES the frames a callback fills, LATE the callbacks that came more
// than two buffers' time after the one before (the device's queue would
// have run dry: an underrun), THREADS the threads the program has left
// whose names SDL gives its audio threads (0 once closed).
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <vector>

#include "backends/host/soundtrack.h"

class DesktopAudio {
public:
    DesktopAudio(std::vector<Tune> tunes, SoundSettings settings);
    ~DesktopAudio();
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;

    // With the music on: opens the device and plays.
    void Start();
    // F9 and F10.
    void ToggleMusic();
    void NextTune();
    // A watched issue's tunes after a save.
    void ReplaceTunes(std::vector<Tune> tunes);
    // Stops the sound at once and closes the device; its thread has ended
    // when this returns.
    void Close();

private:
    static void Pull(void* self, Uint8* stream, int bytes);
    bool Open();
    // Whether the device plays or is paused, as the soundtrack says.
    void FollowSoundtrack();

    Soundtrack soundtrack_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystemStarted_ = false;
    bool unavailable_ = false;  // said once; the magazine runs silent
    bool log_ = false;
    std::chrono::steady_clock::duration bufferTime_{};
    std::chrono::steady_clock::time_point lastPull_{};
    std::atomic<int> late_{0};
};

// Closes the device of the audio in use, if any, from a handler that ends
// the process at once (a lost display).
void CloseAudioInUse();

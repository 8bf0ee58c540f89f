/*
 * Plays the soundtrack through an SDL device whose callback, Pull, renders into SDL's buffer on
 * the audio thread. The device opens only once the soundtrack is audible and is paused otherwise.
 * The music controls change the soundtrack under the device lock, then follow it. Close may run
 * more than once.
 */
#include "backends/desktop/desktop_audio.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "backends/desktop/present_log.h"

namespace {

// 46 ms a callback: F9 and F10 are still heard at once, and the callback,
// waking 22 times a second, can be held off for a tenth of a second on a
// busy machine before the device runs dry.
constexpr Uint16 kBufferFrames = 2048;

// Set by Open and cleared by Close, so that CloseAudioInUse can reach it.
DesktopAudio* audioInUse = nullptr;

// SDL names its audio threads "SDLAudioP1" and the like.
int AudioThreads() {
    int count = 0;
    // With an error code, a missing /proc gives a count of 0 instead of an exception.
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name.starts_with("SDLAudio")) ++count;
    }
    return count;
}

}  // namespace

DesktopAudio::DesktopAudio(std::vector<Tune> tunes, SoundSettings settings)
    : soundtrack_(std::move(tunes), settings), log_(LogWanted("NEWSMAG_AUDIO_LOG")) {}

DesktopAudio::~DesktopAudio() { Close(); }

void DesktopAudio::Pull(void* self, Uint8* stream, int bytes) {
    DesktopAudio& audio = *static_cast<DesktopAudio*>(self);
    const auto now = std::chrono::steady_clock::now();
    // An empty time point means no pull since the device opened or resumed; a gap longer than two
    // buffers' time counts as late.
    if (audio.lastPull_ != std::chrono::steady_clock::time_point{} && now - audio.lastPull_ > 2 * audio.bufferTime_) {
        ++audio.late_;
    }
    audio.lastPull_ = now;
    // Bytes become frames: with two channels of 16-bit samples, 8192 bytes are 2048 frames.
    audio.soundtrack_.Render(reinterpret_cast<std::int16_t*>(stream),
                             static_cast<std::size_t>(bytes) / (kMusicChannels * sizeof(std::int16_t)));
}

bool DesktopAudio::Open() {
    if (device_ != 0) return true;
    // A failed open is remembered, so its message is printed once and later calls return false at
    // once.
    if (unavailable_) return false;
    const auto unavailable = [this](const char* why) {
        std::fprintf(stderr, "newsmag: no sound (%s); the magazine runs silent\n", why);
        unavailable_ = true;
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return unavailable(SDL_GetError());
    // Set before the device opens, so Close quits the subsystem even when opening fails.
    subsystemStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kMusicRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kMusicChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = Pull;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts for a device that differs, and the
    // callback always gives what an offline render gives.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0) return unavailable(SDL_GetError());
    audioInUse = this;
    bufferTime_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(static_cast<double>(got.samples) / kMusicRate));
    if (log_) std::fprintf(stderr, "audio open %s %d\n", SDL_GetCurrentAudioDriver(), got.samples);
    return true;
}

void DesktopAudio::FollowSoundtrack() {
    // A silent soundtrack never opens the device; an open one is only paused.
    if (!soundtrack_.Audible()) {
        if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
        return;
    }
    if (!Open()) return;
    // A pause is no underrun.
    SDL_LockAudioDevice(device_);
    // Under the lock because Pull writes lastPull_ on the audio thread; clearing it keeps the
    // paused stretch from counting as late.
    lastPull_ = {};
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
}

void DesktopAudio::Start() { FollowSoundtrack(); }

void DesktopAudio::ToggleMusic() {
    if (device_ != 0) SDL_LockAudioDevice(device_);
    soundtrack_.Toggle();
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
    FollowSoundtrack();
}

void DesktopAudio::NextTune() {
    if (device_ != 0) SDL_LockAudioDevice(device_);
    soundtrack_.Next();
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void DesktopAudio::ReplaceTunes(std::vector<Tune> tunes) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
    soundtrack_.Replace(std::move(tunes));
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
    FollowSoundtrack();
}

void DesktopAudio::Close() {
    // Closing the device first stops the callback. device_ is cleared only afterwards, so the log
    // line appears only for a device that was opened, and the resets make a second Close harmless.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (log_ && device_ != 0) std::fprintf(stderr, "audio closed %d %d\n", late_.load(), AudioThreads());
    if (audioInUse == this) audioInUse = nullptr;
    device_ = 0;
    subsystemStarted_ = false;
}

void CloseAudioInUse() {
    if (audioInUse != nullptr) audioInUse->Close();
}

#include "lib/music/module_player.h"

#include <xmp.h>

#include <algorithm>
#include <cstring>

#include "lib/music/module_check.h"

namespace {

xmp_context Context(void* context) { return static_cast<xmp_context>(context); }

// libxmp's defaults, named here once so that no host, tool or later library
// version renders differently: linear interpolation, 70 % stereo
// separation, no extra amplification, the low-pass filter effect of the
// formats that have one, the module at full volume.
void UsePlayerSettings(xmp_context context) {
    xmp_set_player(context, XMP_PLAYER_INTERP, XMP_INTERP_LINEAR);
    xmp_set_player(context, XMP_PLAYER_MIX, 70);
    xmp_set_player(context, XMP_PLAYER_AMP, 1);
    xmp_set_player(context, XMP_PLAYER_DSP, XMP_DSP_LOWPASS);
    xmp_set_player(context, XMP_PLAYER_VOLUME, 100);
}

}  // namespace

ModulePlayer::ModulePlayer() : context_(xmp_create_context()) {}

ModulePlayer::~ModulePlayer() {
    Stop();
    xmp_free_context(Context(context_));
}

std::string ModulePlayer::Start(std::string_view module) {
    Stop();
    if (module.size() > kModuleSizeLimit) return ModuleProblem(module);
    const int loaded = xmp_load_module_from_memory(Context(context_), module.data(), static_cast<long>(module.size()));
    if (loaded != 0) return ModuleProblem(module);
    loaded_ = true;
    if (xmp_start_player(Context(context_), kMusicRate, 0) != 0) {
        Stop();
        return "the player cannot start it";
    }
    UsePlayerSettings(Context(context_));
    xmp_module_info info;
    xmp_get_module_info(Context(context_), &info);
    name_ = info.mod != nullptr ? info.mod->name : "";
    return "";
}

void ModulePlayer::Stop() {
    if (loaded_) {
        xmp_end_player(Context(context_));
        xmp_release_module(Context(context_));
    }
    loaded_ = false;
    name_.clear();
    playsDone_ = 0;
    pending_ = nullptr;
    pendingFrames_ = pendingUsed_ = 0;
    pendingStartsPlay_ = false;
}

bool ModulePlayer::NextTick() {
    if (xmp_play_frame(Context(context_)) != 0) return false;
    xmp_frame_info info;
    xmp_get_frame_info(Context(context_), &info);
    pending_ = static_cast<const std::int16_t*>(info.buffer);
    pendingFrames_ = static_cast<std::size_t>(info.buffer_size) / (kMusicChannels * sizeof(std::int16_t));
    pendingUsed_ = 0;
    // The tick that starts the module over is the first of a new
    // play-through.
    pendingStartsPlay_ = info.loop_count > playsDone_;
    if (pendingStartsPlay_) playsDone_ = info.loop_count;
    return true;
}

std::size_t ModulePlayer::Render(std::int16_t* out, std::size_t frames, int plays) {
    std::size_t written = 0;
    while (loaded_ && written < frames) {
        if (pendingUsed_ == pendingFrames_) {
            if (!NextTick()) break;
        }
        // A tick that begins a play-through beyond the last wanted is held
        // back: the tune ends exactly where it would start again.
        if (plays > 0 && pendingUsed_ == 0 && pendingStartsPlay_ && playsDone_ >= plays) break;
        const std::size_t take = std::min(frames - written, pendingFrames_ - pendingUsed_);
        std::memcpy(out + written * kMusicChannels, pending_ + pendingUsed_ * kMusicChannels,
                    take * kMusicChannels * sizeof(std::int16_t));
        pendingUsed_ += take;
        written += take;
    }
    return written;
}

/*
 * Holds the playlist, the index of the tune playing and one ModulePlayer, and fills audio buffers
 * from that player. Render moves to the next tune whenever the player gives fewer frames than
 * asked. Replace swaps the list and looks for the playing tune by its file name. Volume scales the
 * samples only after they are rendered.
 */
#include "backends/host/soundtrack.h"

#include <algorithm>

Soundtrack::Soundtrack(std::vector<Tune> tunes, SoundSettings settings)
    : tunes_(std::move(tunes)), settings_(settings) {
    SetVolume(settings.volume);
    if (!tunes_.empty()) StartTune(0);
}

void Soundtrack::StartTune(std::size_t index) {
    // The modulo wraps after the last tune: with three tunes, Next from index 2 starts index 0.
    // Callers check that the list is not empty before calling this.
    current_ = index % tunes_.size();
    // A module that does not start plays as nothing: Render moves past it.
    player_.Start(tunes_[current_].module);
}

void Soundtrack::Next() {
    if (!tunes_.empty()) StartTune(current_ + 1);
}

void Soundtrack::SetVolume(int volume) { settings_.volume = std::clamp(volume, 0, kLoudestVolume); }

void Soundtrack::Replace(std::vector<Tune> tunes) {
    const Tune* playing = Playing();
    std::size_t keep = tunes.size();
    bool unchanged = false;
    // Stops at the first tune whose file matches the playing one. When none matches, keep stays at
    // tunes.size(), which later selects the first tune.
    for (std::size_t i = 0; playing != nullptr && i < tunes.size() && keep == tunes.size(); ++i) {
        if (tunes[i].file != playing->file) continue;
        keep = i;
        unchanged = tunes[i].module == playing->module && tunes[i].times == playing->times;
    }
    tunes_ = std::move(tunes);
    if (tunes_.empty()) {
        player_.Stop();
        current_ = 0;
    } else if (unchanged) {
        current_ = keep;
    } else {
        StartTune(keep == tunes_.size() ? 0 : keep);
    }
}

void Soundtrack::Render(std::int16_t* out, std::size_t frames) {
    const std::size_t samples = frames * kMusicChannels;
    if (!Audible()) {
        std::fill(out, out + samples, 0);
        return;
    }
    std::size_t done = 0;
    // Tunes in a row that gave nothing: after a whole round of them, the
    // rest is silence instead of a loop without end.
    std::size_t barren = 0;
    while (done < frames) {
        const std::size_t got = player_.Render(out + done * kMusicChannels, frames - done, tunes_[current_].times);
        done += got;
        barren = got > 0 ? 0 : barren + 1;
        if (done == frames) break;
        // With 2 tunes, the third empty render in a row ends the loop, so each tune has been
        // restarted once without giving any frames.
        if (barren > tunes_.size()) {
            std::fill(out + done * kMusicChannels, out + samples, 0);
            break;
        }
        StartTune(current_ + 1);
    }
    if (settings_.volume == kLoudestVolume) return;
    // Integer scaling: at volume 50 a sample of 1000 becomes 500. The product fits in int because
    // samples are 16-bit and the volume is at most 100.
    for (std::size_t i = 0; i < samples; ++i) out[i] = static_cast<std::int16_t>(out[i] * settings_.volume / kLoudestVolume);
}

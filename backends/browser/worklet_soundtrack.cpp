// The soundtrack in the page's audio worklet (web/sound-worklet.js): the
// hosts' soundtrack and libxmp as a wasm of its own, without emscripten's
// JavaScript, so that the worklet instantiates it by itself. The worklet
// copies a playlist's text and then each tune's module into memory that
// sound_reserve hands out, starts the soundtrack and pulls one block of
// frames at a time from sound_render.
//
// One soundtrack for the one worklet that runs this instance: module state.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/host/soundtrack.h"

namespace {

std::string incoming;       // what the worklet copies in next
std::vector<Tune> tunes;    // the playlist's, until the soundtrack starts
std::unique_ptr<Soundtrack> soundtrack;
std::vector<std::int16_t> block;

const Tune* TuneAt(int index) {
    if (soundtrack) return index == 0 ? soundtrack->Playing() : nullptr;
    return index >= 0 && static_cast<std::size_t>(index) < tunes.size() ? &tunes[index] : nullptr;
}

}  // namespace

#define EXPORTED extern "C" __attribute__((used, visibility("default")))

// Room for `bytes` bytes of text or module, filled by the worklet before
// the call that takes them.
EXPORTED char* sound_reserve(std::size_t bytes) {
    incoming.assign(bytes, '\0');
    return incoming.data();
}

// Reads the reserved bytes as a playlist; returns how many tunes it names.
// Its lines were checked where the issue was read; a bad one is left out.
EXPORTED int sound_read_playlist() {
    std::vector<PlaylistProblem> problems;
    tunes = ParsePlaylist(incoming, problems);
    soundtrack.reset();
    return static_cast<int>(tunes.size());
}

// A field of a tune of the playlist read last (0 the file, 1 the title,
// 2 the composer) as text ending in a zero; after sound_start, of the tune
// that plays (index 0). Null for no such tune or field.
EXPORTED const char* sound_tune_text(int index, int field) {
    const Tune* tune = TuneAt(index);
    if (tune == nullptr) return nullptr;
    switch (field) {
        case 0: return tune->file.c_str();
        case 1: return tune->title.c_str();
        case 2: return tune->composer.c_str();
        default: return nullptr;
    }
}

// The reserved bytes become the module of the playlist's tune `index`.
EXPORTED void sound_take_module(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < tunes.size()) tunes[index].module = incoming;
}

// Starts the playlist's tunes from the first. Music off is the page's: it
// suspends the worklet, which holds the tune where it is.
EXPORTED void sound_start() {
    incoming = std::string();
    soundtrack = std::make_unique<Soundtrack>(std::move(tunes), SoundSettings{});
    tunes.clear();
}

// The next `frames` stereo frames, 16-bit samples interleaved left first;
// silence before sound_start.
EXPORTED const std::int16_t* sound_render(std::size_t frames) {
    block.resize(frames * kMusicChannels);
    if (soundtrack) {
        soundtrack->Render(block.data(), frames);
    } else {
        std::fill(block.begin(), block.end(), 0);
    }
    return block.data();
}

// The next tune from its beginning (F10).
EXPORTED void sound_next() {
    if (soundtrack) soundtrack->Next();
}

// Which tune plays, as a number that changes when the tune does (its
// place in memory); 0 without one. Its texts come from sound_tune_text(0).
EXPORTED std::uintptr_t sound_playing() {
    return soundtrack ? reinterpret_cast<std::uintptr_t>(soundtrack->Playing()) : 0;
}

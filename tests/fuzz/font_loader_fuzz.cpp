// Feeds arbitrary bytes to the font loader as a font resource, then draws
// with whatever it loaded, frees, draws again and loads twice over, on a
// heap of fuzzed size. Input: one byte heap size (255: the default heap),
// two 16-bit little-endian coordinates, then the resource.
//
// The sanitizers catch reads past the resource or of released blocks; the
// checks below catch what they cannot see: table entries without a block,
// blocks the heap does not account for, and pixels written past the screen.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "backends/headless/headless_platform.h"
#include "dos/runtime.h"
#include "text/bitmap_font.h"

namespace {

constexpr std::size_t kParameterBytes = 5;
constexpr std::size_t kHeapStep = 128;

std::span<const std::uint8_t> resource;
int penX = 0, penY = 0;

void Require(bool condition) {
    if (!condition) std::abort();
}

void RequireTableMatchesHeap() {
    std::size_t owned = 0;
    for (const GlyphEntry& entry : GlyphTable) {
        if (!entry.loaded) continue;
        Require(entry.pixels != nullptr);
        owned += static_cast<std::size_t>(entry.width) * entry.height;
    }
    Require(owned == HeapInUse());
}

void DrawEveryCode() {
    std::string all(256, '\0');
    for (int code = 0; code < 256; ++code) all[code] = static_cast<char>(code);
    DrawFontText(penX, penY, all);
    for (int code = 0; code < 256; ++code) {
        DrawGlyph(penX, penY + code, static_cast<std::uint8_t>(code));
    }
}

void Exercise() {
    LoadFontFrom(resource);
    RequireTableMatchesHeap();
    DrawEveryCode();
    LoadFontFrom(resource);
    RequireTableMatchesHeap();
    FreeFont();
    Require(HeapInUse() == 0);
    DrawEveryCode();
    FreeFont();
}

HeadlessPlatform& Machine() {
    static HeadlessPlatform machine;
    return machine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kParameterBytes) return 0;
    SetHeapSize(data[0] == 255 ? kDefaultHeapSize : data[0] * kHeapStep);
    penX = static_cast<std::int16_t>(data[1] | data[2] << 8);
    penY = static_cast<std::int16_t>(data[3] | data[4] << 8);
    resource = std::span(data + kParameterBytes, size - kParameterBytes);

    HeadlessPlatform& machine = Machine();
    machine.SetVideoMode(kMode13);
    BitmapFontStartup();
    const RunResult result = RunProgram(machine, Exercise);
    Require(result.ended && (result.exitCode == 0 || result.exitCode == kHeapOverflowExitCode));
    // The end of a run gives the whole heap back; forget the blocks it held.
    BitmapFontStartup();

    const std::uint8_t* hidden = machine.Video() + kScreenWidth * kScreenHeight;
    Require(std::all_of(hidden, machine.Video() + kFrameBufferSize,
                        [](std::uint8_t p) { return p == 0; }));
    return 0;
}

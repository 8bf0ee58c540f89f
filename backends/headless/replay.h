// Runs the magazine on the headless machine, driven by a replay script.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/replay_script.h"
#include "dos/platform.h"

struct Snapshot {
    std::string name;
    long frame = 0;
    std::vector<std::uint8_t> rgb;  // 320 x 200 x 3, what the display shows
    std::array<std::uint8_t, kFrameBufferSize> frameBuffer{};
    std::array<std::uint8_t, 768> dac{};
};

struct ReplayResult {
    bool ended = false;  // false: the script ran out while the program ran
    int exitCode = 0;
    long frames = 0;
    std::vector<Snapshot> snapshots;  // only without ReplayOptions::onSnapshot
    std::string console;  // what the program wrote to its text console
    int speakerOffCount = 0;
    bool pointerVisible = false;
};

struct ReplayOptions {
    bool mousePresent = true;
    // Called with the program's console text as it is written (the runner
    // copies it to standard output).
    std::function<void(std::string_view)> onConsoleText;
    // Called for each snapshot as it is taken (the runner writes files);
    // the snapshot is then dropped, so that memory stays the same however
    // many a script takes. Without it, the snapshots are kept in the result.
    std::function<void(const Snapshot&)> onSnapshot;
};

// Runs body (the magazine, unless a test gives another) under the script.
ReplayResult Replay(const std::vector<ScriptCommand>& commands, const ReplayOptions& options,
                    void (*body)());

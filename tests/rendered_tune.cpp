#include "tests/rendered_tune.h"

#include <gtest/gtest.h>

#include "lib/music/module_player.h"

std::vector<std::int16_t> RenderPlays(std::string_view module, int plays) {
    ModulePlayer player;
    const std::string problem = player.Start(module);
    EXPECT_EQ(problem, "");
    std::vector<std::int16_t> pcm;
    if (!problem.empty()) return pcm;
    constexpr std::size_t kChunk = 4096;
    for (;;) {
        const std::size_t at = pcm.size();
        pcm.resize(at + kChunk * kMusicChannels);
        const std::size_t got = player.Render(pcm.data() + at, kChunk, plays);
        pcm.resize(at + got * kMusicChannels);
        if (got < kChunk) return pcm;
    }
}

/*
 * Renders a module through ModulePlayer chunk by chunk until a chunk comes back short, and judges
 * the join between two play-throughs. SeamFault takes the usual size of sample-to-sample steps
 * from the first pass. It flags any larger step near the seam, or a run of zero frames around it.
 */
#include "tests/rendered_tune.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "lib/music/module_player.h"

std::vector<std::int16_t> RenderPlays(std::string_view module, int plays) {
    ModulePlayer player;
    const std::string problem = player.Start(module);
    EXPECT_EQ(problem, "");
    std::vector<std::int16_t> pcm;
    // The EXPECT above has already failed the test, so an empty render only keeps the caller from
    // reading garbage.
    if (!problem.empty()) return pcm;
    constexpr std::size_t kChunk = 4096;
    for (;;) {
        const std::size_t at = pcm.size();
        pcm.resize(at + kChunk * kMusicChannels);
        const std::size_t got = player.Render(pcm.data() + at, kChunk, plays);
        // Render returns frames, so the vector is trimmed to the frames actually written, times
        // the channel count.
        pcm.resize(at + got * kMusicChannels);
        // The first chunk shorter than kChunk ends the render.
        if (got < kChunk) return pcm;
    }
}

std::string SeamFault(const std::vector<std::int16_t>& twoPasses, std::size_t seam) {
    const auto step = [&](std::size_t frame, int channel) {
        return std::abs(twoPasses[frame * kMusicChannels + channel] -
                        twoPasses[(frame - 1) * kMusicChannels + channel]);
    };
    std::vector<int> steps;
    // Only the first pass, before the seam, sets the normal level; frame starts at 1 because step
    // reads the frame before.
    for (std::size_t frame = 1; frame < seam; ++frame) {
        for (int channel = 0; channel < kMusicChannels; ++channel) steps.push_back(step(frame, channel));
    }
    // The index sits at 99.99 % of the steps. With 2,000,000 steps it is 1,999,800, so the 200
    // largest are let through as normal.
    const auto normal = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 9999 / 10000);
    std::nth_element(steps.begin(), normal, steps.end());
    // The window is 5 ms each side; a rate of 48000 would give 240 frames.
    const std::size_t near = kMusicRate / 200;
    for (std::size_t frame = seam - near; frame < seam + near; ++frame) {
        for (int channel = 0; channel < kMusicChannels; ++channel) {
            if (step(frame, channel) > *normal) {
                return "a step of " + std::to_string(step(frame, channel)) + " at frame " + std::to_string(frame) +
                       ", the music's steps are up to " + std::to_string(*normal);
            }
        }
    }
    std::size_t silence = 0;
    for (std::size_t frame = seam - kMusicRate / 2; frame < seam + kMusicRate / 2; ++frame) {
        const bool quiet = twoPasses[frame * kMusicChannels] == 0 && twoPasses[frame * kMusicChannels + 1] == 0;
        // This counts consecutive frames where channels 0 and 1 are both zero, and any nonzero
        // frame resets the count.
        silence = quiet ? silence + 1 : 0;
        if (silence > kMusicRate / 1000) return "a silence up to frame " + std::to_string(frame);
    }
    return "";
}

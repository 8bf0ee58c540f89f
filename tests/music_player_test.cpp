/*
 * Tests the module player and the module checker on modules built by TestModule. Start loads a
 * module and returns an error text that is empty on success. Render then fills interleaved
 * samples, kMusicChannels per frame, and returns how many frames it wrote, fewer than asked once
 * the requested plays are done; PlaysDone counts finished plays.
 */
#include "lib/music/module_check.h"
#include "lib/music/module_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/test_module.h"

namespace {

// Renders chunk frames at a time and copies only the frames written. A short chunk ends the loop,
// so when the plays end exactly on a chunk boundary, one more call returning 0 stops it.
std::vector<std::int16_t> RenderAll(ModulePlayer& player, int plays, std::size_t chunk) {
    std::vector<std::int16_t> pcm;
    std::vector<std::int16_t> buffer(chunk * kMusicChannels);
    for (;;) {
        const std::size_t got = player.Render(buffer.data(), chunk, plays);
        pcm.insert(pcm.end(), buffer.begin(), buffer.begin() + got * kMusicChannels);
        if (got < chunk) return pcm;
    }
}

TEST(ModulePlayerTest, StopsExactlyAtTheEndOfThePlaysAskedFor) {
    const std::string module = TestModule(2, "two plays");
    ModulePlayer player;
    ASSERT_EQ(player.Start(module), "");
    EXPECT_EQ(player.Name(), "two plays");
    // For this module one play is kTestModuleRows * 2 * kFramesPerTick frames, and two plays must
    // give exactly twice that.
    const std::size_t onePlay = kTestModuleRows * 2 * kFramesPerTick;
    const std::vector<std::int16_t> twice = RenderAll(player, 2, 1000);
    EXPECT_EQ(twice.size(), 2 * onePlay * kMusicChannels);
    EXPECT_EQ(player.PlaysDone(), 2);
    EXPECT_NE(std::count(twice.begin(), twice.end(), 0), static_cast<long>(twice.size()));
    // Once the asked-for plays are done, further calls write nothing.
    EXPECT_EQ(player.Render(std::vector<std::int16_t>(2).data(), 1, 2), 0u);
}

TEST(ModulePlayerTest, TheSameModuleGivesTheSameSamplesInAnyChunks) {
    const std::string module = TestModule();
    ModulePlayer a;
    ModulePlayer b;
    ASSERT_EQ(a.Start(module), "");
    ASSERT_EQ(b.Start(module), "");
    // Chunks of 4096 and 333 frames must give identical samples, so nothing depends on where a
    // call ends.
    EXPECT_EQ(RenderAll(a, 3, 4096), RenderAll(b, 3, 333));
    // Started again, it begins from the start.
    ASSERT_EQ(a.Start(module), "");
    EXPECT_EQ(a.PlaysDone(), 0);
    EXPECT_EQ(RenderAll(a, 1, 512).size(), kTestModuleRows * kFramesPerTick * kMusicChannels);
}

TEST(ModulePlayerTest, PlaysOnForEverWithoutALimit) {
    ModulePlayer player;
    ASSERT_EQ(player.Start(TestModule()), "");
    std::vector<std::int16_t> buffer(kTestModuleRows * kFramesPerTick * 3 * kMusicChannels);
    // With no plays limit, every requested frame is written; three plays' worth of frames leaves
    // PlaysDone at 2.
    EXPECT_EQ(player.Render(buffer.data(), buffer.size() / kMusicChannels), buffer.size() / kMusicChannels);
    EXPECT_EQ(player.PlaysDone(), 2);
}

TEST(ModulePlayerTest, AFaultyModuleLeavesThePlayerSilent) {
    ModulePlayer player;
    EXPECT_NE(player.Start("not a module"), "");
    std::int16_t buffer[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    // A failed Start leaves Render writing no frames.
    EXPECT_EQ(player.Render(buffer, 4), 0u);
}

TEST(ModuleProblemTest, SaysWhatIsWrongWithAModule) {
    const std::string good = TestModule();
    struct Case {
        const char* what;
        std::string module;
        const char* problem;  // a part of the message; "" when good
    };
    const Case cases[] = {
        {"good", good, ""},
        {"empty", "", "empty"},
        {"text", std::string(2000, 'x'), "not a module the player reads"},
        {"cut in its patterns", good.substr(0, 1200), "truncated"},
        {"too large", std::string(kModuleSizeLimit + 1, '\0'), "larger than 8 MiB"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Each expected problem is matched as a substring of the message.
        const std::string problem = ModuleProblem(each.module);
        if (std::string(each.problem).empty()) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(each.problem), std::string::npos) << problem;
        }
    }
}

}  // namespace

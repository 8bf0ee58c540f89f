// The built-in soundtrack as the programs find it in the built-in issue:
// its playlist, and each tune rendered with the player's settings: long
// enough, loud enough without touching full scale, and looping without a
// gap or a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "issue/builtin_issue.h"
#include "lib/music/module_player.h"
#include "tests/rendered_tune.h"
#include "tests/test_support.h"
#include "tools/music/score_parser.h"
#include "tools/music/xm_writer.h"

namespace {

struct PlaylistEntry {
    std::string file, times, title, composer;
};

std::string BuiltInFile(const std::string& path) {
    for (const IssueFile& file : BuiltInIssueFiles) {
        if (file.path == path) return {reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()};
    }
    ADD_FAILURE() << "the built-in issue has no " << path;
    return "";
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<PlaylistEntry> BuiltInPlaylist() {
    std::istringstream lines(BuiltInFile("music/playlist.txt"));
    std::vector<PlaylistEntry> entries;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '|');) fields.push_back(Trimmed(field));
        EXPECT_EQ(fields.size(), 4u) << line;
        fields.resize(4);
        entries.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return entries;
}

std::string ScoreText(const std::string& module) {
    std::ifstream file(SourcePath("assets/music/" + module.substr(0, module.size() - 3) + ".score"));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(BuiltInTunes, ThePlaylistNamesTheModulesMadeFromTheScores) {
    const std::vector<PlaylistEntry> playlist = BuiltInPlaylist();
    ASSERT_GE(playlist.size(), 2u);
    // The members who make music, as the MEMBERS screens introduce them.
    const std::vector<std::string> musicians = {"Kestrel", "Vortigan", "Brisk", "Lumen", "Dr.Fuzz"};
    for (const PlaylistEntry& entry : playlist) {
        SCOPED_TRACE(entry.file);
        ASSERT_TRUE(entry.file.ends_with(".xm"));
        const Score score = ParseScore(ScoreText(entry.file));
        EXPECT_EQ(BuiltInFile("music/" + entry.file), WriteXmModule(score));
        EXPECT_EQ(entry.title, score.title);
        EXPECT_EQ(entry.composer, score.composer);
        EXPECT_NE(std::find(musicians.begin(), musicians.end(), entry.composer), musicians.end());
        const int times = std::atoi(entry.times.c_str());
        EXPECT_TRUE(times >= 1 && times <= 99) << entry.times;
        EXPECT_GE(score.channels.size(), 4u);
    }
}

double DecibelsFullScale(double level) { return 20.0 * std::log10(level / 32768.0); }

class BuiltInTune : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        const std::string module = BuiltInFile("music/" + GetParam());
        firstPass_ = RenderPlays(module, 1);
        twoPasses_ = RenderPlays(module, 2);
        ASSERT_FALSE(firstPass_.empty());
        ASSERT_GT(twoPasses_.size(), firstPass_.size());
    }

    std::vector<std::int16_t> firstPass_;
    std::vector<std::int16_t> twoPasses_;
};

TEST_P(BuiltInTune, PlaysAtLeastNinetySecondsBeforeItRepeats) {
    const double firstSeconds = static_cast<double>(firstPass_.size()) / kMusicChannels / kMusicRate;
    const double loopSeconds =
        static_cast<double>(twoPasses_.size() - firstPass_.size()) / kMusicChannels / kMusicRate;
    EXPECT_GE(firstSeconds, 90.0);
    EXPECT_GE(loopSeconds, 90.0);
}

TEST_P(BuiltInTune, IsLoudEnoughWithoutReachingFullScale) {
    double sum = 0.0;
    int peak = 0;
    for (std::int16_t sample : firstPass_) {
        sum += static_cast<double>(sample) * sample;
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    const double rms = DecibelsFullScale(std::sqrt(sum / firstPass_.size()));
    EXPECT_GE(rms, -16.0);
    EXPECT_LE(rms, -10.0);
    EXPECT_LT(peak, 32767);
}

TEST_P(BuiltInTune, LoopsWithoutAGapOrAClick) {
    const std::size_t seam = firstPass_.size() / kMusicChannels;
    const auto step = [&](std::size_t frame, int channel) {
        return std::abs(twoPasses_[frame * kMusicChannels + channel] -
                        twoPasses_[(frame - 1) * kMusicChannels + channel]);
    };
    // The music's normal steps: all but the largest 0.01 % of one pass.
    std::vector<int> steps;
    for (std::size_t frame = 1; frame < seam; ++frame) {
        for (int channel = 0; channel < kMusicChannels; ++channel) steps.push_back(step(frame, channel));
    }
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 9999 / 10000, steps.end());
    const int normalStep = steps[steps.size() * 9999 / 10000];
    // Within 5 ms of the seam no step is larger.
    const std::size_t near = kMusicRate / 200;
    for (std::size_t frame = seam - near; frame < seam + near; ++frame) {
        for (int channel = 0; channel < kMusicChannels; ++channel) {
            ASSERT_LE(step(frame, channel), normalStep) << "frame " << frame << " of the seam at " << seam;
        }
    }
    // Within half a second of it, no silence longer than a millisecond.
    std::size_t silence = 0, longest = 0;
    for (std::size_t frame = seam - kMusicRate / 2; frame < seam + kMusicRate / 2; ++frame) {
        const bool quiet = twoPasses_[frame * kMusicChannels] == 0 && twoPasses_[frame * kMusicChannels + 1] == 0;
        silence = quiet ? silence + 1 : 0;
        longest = std::max(longest, silence);
    }
    EXPECT_LE(longest, static_cast<std::size_t>(kMusicRate / 1000));
}

std::vector<std::string> BuiltInModules() {
    std::vector<std::string> names;
    for (const PlaylistEntry& entry : BuiltInPlaylist()) names.push_back(entry.file);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Soundtrack, BuiltInTune, ::testing::ValuesIn(BuiltInModules()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(0, info.param.find('.'));
                         });

}  // namespace

// The built-in soundtrack as the programs find it in the built-in issue:
// its playlist, and each tune rendered with the player's settings: long
// enough, loud enough without touching full scale, and looping without a
// gap or a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>

#include "issue/builtin_issue.h"
#include "lib/music/module_player.h"
#include "tests/rendered_tune.h"
#include "tests/test_support.h"
#include "tools/music/score_parser.h"
#include "tools/music/xm_writer.h"

namespace {

// One row of the playlist, split on '|' in this order: module file name, play count as text, title
// and composer.
struct PlaylistEntry {
    std::string file, times, title, composer;
};

// Searches the built-in issue for an exact path match and copies that file's bytes into a string.
// If the path is missing, it records a non-fatal failure and returns an empty string, so the
// calling test keeps running.
std::string BuiltInFile(const std::string& path) {
    for (const IssueFile& file : BuiltInIssueFiles) {
        if (file.path == path) return {reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()};
    }
    ADD_FAILURE() << "the built-in issue has no " << path;
    return "";
}

// Strips only spaces, so tabs stay. A blank or all-space field gives "". For example, "  a b " has
// first 2 and last 4, so it returns substr(2, 3), which is "a b".
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Skips empty lines and lines starting with '#'. Every other line should hold exactly four
// '|'-separated fields.
std::vector<PlaylistEntry> BuiltInPlaylist() {
    std::istringstream lines(BuiltInFile("music/playlist.txt"));
    std::vector<PlaylistEntry> entries;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '|');) fields.push_back(Trimmed(field));
        EXPECT_EQ(fields.size(), 4u) << line;
        // A line with the wrong field count has already failed the expectation above. Padding or
        // cutting it to four keeps fields[3] in range so the loop can go on.
        fields.resize(4);
        entries.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return entries;
}

// Replaces the last three characters with ".score", so "tune.xm" is read from
// assets/music/tune.score. It relies on the caller having checked the ".xm" ending first.
std::string ScoreText(const std::string& module) {
    std::ifstream file(SourcePath("assets/music/" + module.substr(0, module.size() - 3) + ".score"));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each shipped module must equal, byte for byte, what WriteXmModule makes from its parsed score.
// Its playlist title and composer must also match that score.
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
        // atoi gives 0 for text that is not a number, so a bad count fails the 1..99 check below.
        const int times = std::atoi(entry.times.c_str());
        EXPECT_TRUE(times >= 1 && times <= 99) << entry.times;
        EXPECT_GE(score.channels.size(), 4u);
    }
}

// Measures against 32768, the size of the int16 minimum. A level of 3276.8 gives 20·log10(0.1),
// which is -20 dB.
double DecibelsFullScale(double level) { return 20.0 * std::log10(level / 32768.0); }

class BuiltInTune : public ::testing::TestWithParam<std::string> {
protected:
    // Renders the module once for one play and once for two. The extra samples in twoPasses_ are
    // the looped repeat. A failed ASSERT here skips the test body.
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
    // Samples are interleaved by channel. Dividing by kMusicChannels gives frames, and dividing by
    // kMusicRate gives seconds.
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
    // The RMS covers every interleaved sample of the first pass. The peak must stay below 32767,
    // so a sample of -32768, whose abs is 32768, also fails.
    const double rms = DecibelsFullScale(std::sqrt(sum / firstPass_.size()));
    EXPECT_GE(rms, -16.0);
    EXPECT_LE(rms, -10.0);
    EXPECT_LT(peak, 32767);
}

TEST_P(BuiltInTune, LoopsWithoutAGapOrAClick) {
    // The seam is passed as a frame index, the first pass's length in frames. An empty string
    // means no fault was found.
    EXPECT_EQ(SeamFault(twoPasses_, firstPass_.size() / kMusicChannels), "");
}

// The seam's check itself, on two seconds of a sine whose second second
// runs on, jumps to another phase, or follows a pause.
TEST(SeamFault, FindsAClickOrAGapWhereTheTuneStartsAgain) {
    // Each case is a 440 Hz sine of amplitude 4000, written twice per frame, with the seam at
    // frame kMusicRate. In the pause case, frames from 0.9·kMusicRate up to the seam are zero.
    const struct {
        const char* name;
        double phaseJump;    // at the seam, in cycles
        double pauseBefore;  // seconds of silence just before the seam
        const char* fault;   // how the fault's text starts
    } cases[] = {
        {"runs on", 0.0, 0.0, ""},
        {"jumps", 0.25, 0.0, "a step of 4251 at frame 44100,"},
        {"pauses", 0.0, 0.1, "a silence up to frame 39734"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int16_t> pcm;
        for (int frame = 0; frame < 2 * kMusicRate; ++frame) {
            const double cycles = 440.0 * frame / kMusicRate + (frame >= kMusicRate ? c.phaseJump : 0.0);
            const bool paused = frame < kMusicRate && frame >= kMusicRate * (1.0 - c.pauseBefore);
            const auto sample = static_cast<std::int16_t>(paused ? 0 : std::lround(4000 * std::sin(2 * std::numbers::pi * cycles)));
            pcm.insert(pcm.end(), {sample, sample});
        }
        const std::string fault = SeamFault(pcm, kMusicRate);
        // Only the start of the message is fixed. The second check makes "runs on" demand an empty
        // result, since any string starts with "".
        EXPECT_EQ(fault.substr(0, std::string(c.fault).size()), c.fault) << fault;
        EXPECT_EQ(fault.empty(), std::string(c.fault).empty()) << fault;
    }
}

// Reads the playlist when the suite is instantiated, before any test runs.
std::vector<std::string> BuiltInModules() {
    std::vector<std::string> names;
    for (const PlaylistEntry& entry : BuiltInPlaylist()) names.push_back(entry.file);
    return names;
}

// Each test is named after its module up to the first '.', so "tune.xm" becomes "tune".
INSTANTIATE_TEST_SUITE_P(Soundtrack, BuiltInTune, ::testing::ValuesIn(BuiltInModules()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(0, info.param.find('.'));
                         });

}  // namespace

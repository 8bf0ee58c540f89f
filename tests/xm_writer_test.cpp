// The score converter's output: an XM module that libxmp plays for exactly
// the score's rows, loops where the score says, sounds its notes at their
// pitch, and comes out byte for byte the same each time; and the command
// line's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "lib/music/module_check.h"
#include "lib/music/module_player.h"
#include "tests/rendered_tune.h"
#include "tools/music/score_parser.h"
#include "tools/music/score_tool.h"
#include "tools/music/xm_writer.h"

namespace fs = std::filesystem;

namespace {

// Two play lines that are the same pattern and one that is not, with the
// drum alone; the tune loops back to the second.
constexpr const char* kScore =
    "title Test Signal\n"
    "composer Lumen\n"
    "speed 3\n"
    "bpm 125\n"
    "channels tone beat\n"
    "instrument sine tone wave=sine harmonics=1 attack=0 release=0\n"
    "instrument kick drum tone=120 drop=50 decay=80 length=200\n"
    "track held sine\n"
    "A-4 :16\n"
    "end\n"
    "track rest\n"
    "off :16\n"
    "end\n"
    "track beat\n"
    "C-4 kick :8\n"
    "C-4 kick :8\n"
    "end\n"
    "play held beat\n"
    "loop\n"
    "play held beat\n"
    "play rest beat\n";

constexpr std::size_t kFramesPerTick = 882;  // at 125 BPM

int Word(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

TEST(XmWriter, HeaderDescribesTheScore) {
    const std::string module = WriteXmModule(ParseScore(kScore));
    EXPECT_EQ(module.substr(0, 17), "Extended Module: ");
    EXPECT_EQ(module.substr(17, 11), "Test Signal");
    EXPECT_EQ(Word(module, 64), 3);  // play lines
    EXPECT_EQ(Word(module, 66), 1);  // where the loop starts again
    EXPECT_EQ(Word(module, 68), 2);  // channels
    EXPECT_EQ(Word(module, 70), 2);  // patterns: the first two play lines share one
    EXPECT_EQ(Word(module, 72), 2);  // instruments
    EXPECT_EQ(Word(module, 76), 3);  // speed
    EXPECT_EQ(Word(module, 78), 125);
    EXPECT_EQ(module.substr(80, 3), std::string("\0\0\1", 3));
    EXPECT_EQ(module, WriteXmModule(ParseScore(kScore)));
}

TEST(XmWriter, PlaysForTheScoresRowsAndLoopsAtItsRestart) {
    const std::string module = WriteXmModule(ParseScore(kScore));
    const std::size_t rowFrames = 3 * kFramesPerTick;
    const std::vector<std::int16_t> once = RenderPlays(module, 1);
    EXPECT_EQ(once.size(), 3 * 16 * rowFrames * kMusicChannels);
    // The second play-through starts at the loop: two play lines.
    const std::vector<std::int16_t> twice = RenderPlays(module, 2);
    EXPECT_EQ(twice.size() - once.size(), 2 * 16 * rowFrames * kMusicChannels);
}

// The frequency of the tone in a stretch of the left channel, from the
// number of its rising zero crossings.
double Frequency(const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t frames) {
    int crossings = 0;
    std::size_t first = 0, last = 0;
    for (std::size_t i = from + 1; i < from + frames; ++i) {
        if (pcm[2 * (i - 1)] < 0 && pcm[2 * i] >= 0) {
            if (crossings++ == 0) first = i;
            last = i;
        }
    }
    return crossings < 2 ? 0.0 : (crossings - 1) * 44100.0 / static_cast<double>(last - first);
}

TEST(XmWriter, ToneInstrumentsSoundAtTheirNotesPitch) {
    const struct {
        const char* note;
        double hertz;
    } cases[] = {{"A-4", 440.0}, {"C-4", 261.63}, {"A-2", 110.0}, {"E-6", 1318.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        std::string text = kScore;
        text.replace(text.find("A-4 :16"), 3, c.note);
        const std::vector<std::int16_t> pcm = RenderPlays(WriteXmModule(ParseScore(text)), 1);
        // Rows 4 to 7: the drum's first hit has died away.
        EXPECT_NEAR(Frequency(pcm, 4 * 3 * kFramesPerTick, 3 * 3 * kFramesPerTick), c.hertz, c.hertz * 0.004);
    }
}

// How far the pitch of a held sine strays, in cents, over 50 ms stretches
// of a span.
double PitchSwing(const std::vector<std::int16_t>& pcm, double fromSeconds, double toSeconds) {
    constexpr std::size_t kStretch = 2205;
    double lowest = 1e9, highest = 0.0;
    for (auto at = static_cast<std::size_t>(fromSeconds * 44100); at + kStretch <= toSeconds * 44100; at += kStretch) {
        const double hertz = Frequency(pcm, at, kStretch);
        lowest = std::min(lowest, hertz);
        highest = std::max(highest, hertz);
    }
    return 1200.0 * std::log2(highest / lowest);
}

TEST(XmWriter, VibratoSetsInAsTheNoteIsHeld) {
    const std::string score =
        "title Vibrato\ncomposer Lumen\nchannels tone\n"
        "instrument sine tone wave=sine harmonics=1 attack=0 release=0 VIBRATO\n"
        "track held sine\nA-4 :64\nend\nplay held\n";
    const auto render = [&](const std::string& vibrato) {
        return RenderPlays(WriteXmModule(ParseScore(std::string(score).replace(score.find("VIBRATO"), 7, vibrato))), 1);
    };
    const std::vector<std::int16_t> straight = render("vibrato=0");
    const std::vector<std::int16_t> singing = render("vibrato=8");
    EXPECT_LT(PitchSwing(straight, 1.0, 3.0), 5.0);
    EXPECT_LT(PitchSwing(singing, 0.0, 0.1), 5.0);
    EXPECT_GT(PitchSwing(singing, 1.0, 3.0), 20.0);
}

TEST(XmWriter, DrumsDieAway) {
    const std::vector<std::int16_t> pcm =
        RenderPlays(WriteXmModule(ParseScore(kScore)), 1);
    const auto energy = [&](std::size_t from, std::size_t frames) {
        double sum = 0.0;
        for (std::size_t i = from; i < from + frames; ++i) sum += std::abs(pcm[2 * i]);
        return sum;
    };
    // Loud at its hit, near silence by the end of its eight rows.
    const std::size_t start = 32 * 3 * kFramesPerTick;
    EXPECT_GT(energy(start, 2000), 20 * energy(start + 8 * 3 * kFramesPerTick - 2000, 2000));
}

// Scores damaged at random: whatever the parser takes, the writer turns
// into a module the player takes.
TEST(XmWriter, EveryScoreTheParserTakesMakesAModuleThePlayerTakes) {
    std::mt19937 random(2026);
    const std::string original = kScore;
    const std::string pieces[] = {"C-7", "v0", ":256", "off", "B-0", "A0F", "harmonics=31", "chorus=50",
                                  "\nplay held beat", "length=3000", "volume=0", "speed 31", " "};
    int taken = 0;
    for (int i = 0; i < 400; ++i) {
        std::string text = original;
        const std::string& piece = pieces[random() % std::size(pieces)];
        text.insert(random() % text.size(), piece);
        try {
            const std::string module = WriteXmModule(ParseScore(text));
            ++taken;
            EXPECT_EQ(ModuleProblem(module), "") << text;
        } catch (const ScoreError&) {
        }
    }
    EXPECT_GT(taken, 20);
}

class ScoreToolTest : public ::testing::Test {
protected:
    ScoreToolTest() : dir_(fs::temp_directory_path() / ("newsmag_score_test_" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
    }
    ~ScoreToolTest() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }
    std::string Read(const std::string& name) const {
        std::ifstream file(Path(name), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    int Run(const std::vector<std::string>& arguments) {
        errors_.str("");
        return RunScoreTool(arguments, errors_);
    }

    fs::path dir_;
    std::ostringstream errors_;
};

TEST_F(ScoreToolTest, WritesTheModule) {
    Write("tune.score", kScore);
    EXPECT_EQ(Run({Path("tune.score"), Path("tune.xm")}), 0);
    EXPECT_EQ(errors_.str(), "");
    EXPECT_EQ(Read("tune.xm"), WriteXmModule(ParseScore(kScore)));
}

TEST_F(ScoreToolTest, AFaultyScoreIsNamedWithItsLineAndNothingIsWritten) {
    Write("tune.score", std::string(kScore).replace(std::string(kScore).find("speed 3"), 7, "speed 99"));
    Write("tune.xm", "before");
    EXPECT_EQ(Run({Path("tune.score"), Path("tune.xm")}), kScoreToolInputError);
    EXPECT_EQ(errors_.str(),
              Path("tune.score") + ":3: speed (ticks a row) must be a whole number from 1 to 31, not '99'\n");
    EXPECT_EQ(Read("tune.xm"), "before");

    Write("empty.score", "");
    EXPECT_EQ(Run({Path("empty.score"), Path("tune.xm")}), kScoreToolInputError);
    EXPECT_EQ(errors_.str(), Path("empty.score") + ": the score has no 'title'\n");
}

TEST_F(ScoreToolTest, RefusesWhatItCannotReadOrWrite) {
    Write("tune.score", kScore);
    EXPECT_EQ(Run({Path("missing.score"), Path("tune.xm")}), kScoreToolInputError);
    EXPECT_EQ(errors_.str(), Path("missing.score") + ": cannot open the file: No such file or directory\n");
    EXPECT_EQ(Run({dir_.string(), Path("tune.xm")}), kScoreToolInputError);
    EXPECT_NE(errors_.str().find("Is a directory"), std::string::npos) << errors_.str();
    EXPECT_EQ(Run({Path("tune.score"), dir_.string()}), kScoreToolInputError);
    EXPECT_EQ(errors_.str().rfind(dir_.string() + ": cannot write the file: ", 0), 0u) << errors_.str();
}

TEST_F(ScoreToolTest, UsageErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"tune.score"}, {"a", "b", "c"}, {"--fast", "a", "b"}, {"a", "-o"}};
    for (const auto& arguments : cases) {
        EXPECT_EQ(Run(arguments), kScoreToolUsageError);
        EXPECT_NE(errors_.str().find("usage: newsmag-score SCORE OUT.xm\n"), std::string::npos) << errors_.str();
    }
}

}  // namespace

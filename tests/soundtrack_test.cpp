/*
 * Checks Soundtrack, which plays a list of Tunes one after another into interleaved 16-bit PCM,
 * against a ModulePlayer run on each tune alone. Alone renders that reference, and Heard pulls
 * samples from a Soundtrack in chunks. The tests compare the two sample for sample, so any slip in
 * order, position or volume shows as a mismatch. Test tunes come from TestModule, and the speed
 * argument sets how long one play lasts.
 */
#include "backends/host/soundtrack.h"

#include <gtest/gtest.h>

#include "tests/test_module.h"

namespace {

using Pcm = std::vector<std::int16_t>;

// Rows times one tick per row times frames per tick: the frames one play of a speed-1 test module
// lasts.
const std::size_t kShortPlay = kTestModuleRows * 1 * kFramesPerTick;  // speed 1

// times is how many plays in a row the soundtrack gives this tune. The two strings are fixed
// labels.
Tune Named(const std::string& file, int times, int speed) {
    return {file, times, "Title of " + file, "Kestrel", TestModule(speed, file)};
}

// What one tune gives alone, `plays` times through.
Pcm Alone(const Tune& tune, int plays) {
    ModulePlayer player;
    EXPECT_EQ(player.Start(tune.module), "");
    Pcm pcm(kShortPlay * 2 * plays * kMusicChannels);
    // The buffer allows two speed-1 plays per requested play, enough for speed 2. It is then cut
    // to the frames Render reports, so the result is exactly the tune's own length.
    pcm.resize(player.Render(pcm.data(), pcm.size() / kMusicChannels, plays) * kMusicChannels);
    return pcm;
}

Pcm Heard(Soundtrack& soundtrack, std::size_t frames, std::size_t chunk = 1000) {
    Pcm pcm(frames * kMusicChannels);
    // The last chunk may be shorter, so playback must carry on across Render calls. For example,
    // 5000 frames in chunks of 777 make six full chunks and one of 338.
    for (std::size_t at = 0; at < frames; at += chunk) {
        soundtrack.Render(pcm.data() + at * kMusicChannels, std::min(chunk, frames - at));
    }
    return pcm;
}

Pcm Joined(std::initializer_list<Pcm> parts) {
    Pcm all;
    for (const Pcm& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

bool Silent(const Pcm& pcm) { return std::all_of(pcm.begin(), pcm.end(), [](std::int16_t s) { return s == 0; }); }

TEST(SoundtrackTest, PlaysEachTuneItsTimesOverInOrderThenTheFirstAgain) {
    const Tune a = Named("a.mod", 2, 1);
    const Tune b = Named("b.mod", 1, 2);
    Soundtrack soundtrack({a, b}, {});
    ASSERT_EQ(soundtrack.Playing()->file, "a.mod");
    const Pcm expected = Joined({Alone(a, 2), Alone(b, 1), Alone(a, 1)});
    // Chunks of 777 frames do not line up with the tune ends, so each hand-over to the next tune
    // happens mid-chunk.
    EXPECT_EQ(Heard(soundtrack, expected.size() / kMusicChannels, 777), expected);
    EXPECT_EQ(soundtrack.Playing()->file, "a.mod");
}

TEST(SoundtrackTest, OffIsSilenceAndHoldsTheTuneWhereItWas) {
    const Tune a = Named("a.mod", 1, 1);
    Soundtrack soundtrack({a}, {});
    // The 3000 frames while off must not advance the tune. After Toggle, playing resumes at frame
    // 5000 of a.
    const Pcm first = Heard(soundtrack, 5000);
    soundtrack.Toggle();
    EXPECT_FALSE(soundtrack.On());
    EXPECT_TRUE(Silent(Heard(soundtrack, 3000)));
    soundtrack.Toggle();
    const Pcm whole = Alone(a, 1);
    EXPECT_EQ(Joined({first, Heard(soundtrack, 5000)}), Pcm(whole.begin(), whole.begin() + 10000 * kMusicChannels));
}

TEST(SoundtrackTest, StartsOffWhenAskedAndNextStartsTheNextTuneFromItsBeginning) {
    const Tune a = Named("a.mod", 1, 1);
    const Tune b = Named("b.mod", 1, 2);
    Soundtrack soundtrack({a, b}, {.on = false});
    EXPECT_TRUE(Silent(Heard(soundtrack, 2000)));
    soundtrack.Toggle();
    Heard(soundtrack, 2000);
    // Next must start b from its first frame even though a was partly played. A second Next wraps
    // round to a.
    soundtrack.Next();
    EXPECT_EQ(soundtrack.Playing()->file, "b.mod");
    const Pcm fromB = Alone(b, 1);
    EXPECT_EQ(Heard(soundtrack, 4000), Pcm(fromB.begin(), fromB.begin() + 4000 * kMusicChannels));
    soundtrack.Next();
    EXPECT_EQ(soundtrack.Playing()->file, "a.mod");
}

TEST(SoundtrackTest, VolumeScalesEverySample) {
    const Tune a = Named("a.mod", 1, 1);
    const Pcm loud = Alone(a, 1);
    for (const int volume : {0, 37, 100}) {
        SCOPED_TRACE(volume);
        Soundtrack soundtrack({a}, {.volume = volume});
        const Pcm heard = Heard(soundtrack, 4000);
        // Each sample must be the full-volume sample times volume over 100, truncated toward zero.
        // For example, at 37 a sample of 1000 gives 370 and -5 gives -1. A volume of 250 reads
        // back as 100.
        for (std::size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], loud[i] * volume / 100) << i;
    }
    Soundtrack soundtrack({a}, {.volume = 250});
    EXPECT_EQ(soundtrack.Volume(), 100);
}

TEST(SoundtrackTest, ATuneThatDoesNotPlayIsPassedAndNoneThatPlaysIsSilence) {
    const Tune a = Named("a.mod", 1, 1);
    Tune broken = Named("broken.mod", 1, 1);
    broken.module = "no module";
    // The broken tune's module fails to start, so it is passed over and a plays from its start. No
    // playable tune, or no tune at all, gives zeros, and an empty list reports nothing playing.
    Soundtrack some({broken, a}, {});
    const Pcm whole = Alone(a, 1);
    EXPECT_EQ(Heard(some, 3000), Pcm(whole.begin(), whole.begin() + 3000 * kMusicChannels));
    Soundtrack none({broken, broken}, {});
    EXPECT_TRUE(Silent(Heard(none, 3000)));
    Soundtrack empty({}, {});
    EXPECT_EQ(empty.Playing(), nullptr);
    EXPECT_TRUE(Silent(Heard(empty, 3000)));
}

TEST(SoundtrackTest, ReplacedTunesKeepAnUnchangedTuneAndRestartAChangedOne) {
    const Tune a = Named("a.mod", 1, 1);
    const Tune b = Named("b.mod", 1, 2);
    Tune bChanged = b;
    // Same file name, but a speed-1 module instead of speed 2, so only the module differs.
    bChanged.module = TestModule(1, "b.mod");
    const Tune c = Named("c.mod", 1, 1);
    struct Case {
        const char* what;
        std::vector<Tune> tunes;
        const char* playing;
        bool fromTheStart;
    };
    const Case cases[] = {
        {"the same tune moved down the list", {c, b}, "b.mod", false},
        {"the tune saved changed", {a, bChanged}, "b.mod", true},
        {"the tune gone", {c, a}, "c.mod", true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // The soundtrack is on b, 2000 frames in, when it is given the new list. An unchanged b
        // keeps its place, a changed b restarts, and with b gone the first tune of the new list
        // starts from the beginning.
        Soundtrack soundtrack({a, b}, {});
        soundtrack.Next();
        const Pcm before = Heard(soundtrack, 2000);
        soundtrack.Replace(each.tunes);
        ASSERT_NE(soundtrack.Playing(), nullptr);
        EXPECT_EQ(soundtrack.Playing()->file, each.playing);
        const Pcm after = Heard(soundtrack, 2000);
        const Pcm start = Alone(*soundtrack.Playing(), 1);
        const std::size_t from = each.fromTheStart ? 0 : 2000 * kMusicChannels;
        EXPECT_EQ(after, Pcm(start.begin() + from, start.begin() + from + 2000 * kMusicChannels));
    }
    Soundtrack soundtrack({a}, {});
    // Replacing with an empty list leaves nothing playing and renders zeros.
    soundtrack.Replace({});
    EXPECT_EQ(soundtrack.Playing(), nullptr);
    EXPECT_TRUE(Silent(Heard(soundtrack, 100)));
}

}  // namespace

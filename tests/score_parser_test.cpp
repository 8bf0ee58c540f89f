// The score parser: a small complete score read into its parts, and a table
// of faulty scores, each refused with the line and the problem.
#include <gtest/gtest.h>

#include <random>

#include "tools/music/score_parser.h"

namespace {

// Every kind of line once; the faulty scores below change one thing in it.
constexpr const char* kScore =
    "# a harmonic plan would go here\n"
    "title Small Hours\n"
    "composer Kestrel\n"
    "speed 5\n"
    "bpm 140\n"
    "channels lead beat\n"
    "instrument lead tone wave=square harmonics=9 chorus=10 attack=20 decay=100 sustain=40 release=200 vibrato=3 volume=50 pan=-30\n"
    "instrument kick drum tone=150 drop=45 noise=5 decay=120 length=300\n"
    "track tune lead\n"
    "C-4 :2        # two rows\n"
    "D#5 v32 A0F\n"
    "off\n"
    ". :4\n"
    "end\n"
    "track beat\n"
    "C-4 kick :8\n"
    "end\n"
    "play - beat\n"
    "loop\n"
    "play tune beat\n";

// Only the first occurrence of from is replaced. The EXPECT names any from that kScore does not
// contain.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(ScoreParser, ReadsEveryPart) {
    const Score score = ParseScore(kScore);
    EXPECT_EQ(score.title, "Small Hours");
    EXPECT_EQ(score.composer, "Kestrel");
    EXPECT_EQ(score.speed, 5);
    EXPECT_EQ(score.bpm, 140);
    EXPECT_EQ(score.channels, (std::vector<std::string>{"lead", "beat"}));
    ASSERT_EQ(score.instruments.size(), 2u);
    const Instrument& lead = score.instruments[0];
    EXPECT_FALSE(lead.drum);
    EXPECT_EQ(lead.tone.wave, Waveform::kSquare);
    EXPECT_EQ(lead.tone.harmonics, 9);
    EXPECT_EQ(lead.tone.chorusCents, 10);
    EXPECT_EQ(lead.tone.sustain, 40);
    EXPECT_EQ(lead.tone.vibrato, 3);
    EXPECT_EQ(lead.pan, -30);
    EXPECT_TRUE(score.instruments[1].drum);
    EXPECT_EQ(score.instruments[1].drumSettings.dropHz, 45);

    ASSERT_EQ(score.tracks.size(), 2u);
    const std::vector<Cell>& rows = score.tracks[0].rows;
    // C-4 :2 takes two rows, D#5 and off take one each, and . :4 takes four, which makes 8.
    // rows[1] is the empty second row of the C-4.
    ASSERT_EQ(rows.size(), 8u);
    // Cell holds note, instrument, volume, effect and parameter. Instrument 1 is lead, taken from
    // the track line since the row names none.
    EXPECT_EQ(rows[0], (Cell{49, 1, kNoVolume, 0, 0}));  // C-4 is XM's note 49
    EXPECT_EQ(rows[1], Cell{});
    // D#5 is 61 (C-5) plus 3, giving 64. In A0F the effect letter A is 10 and the parameter is
    // 0x0F, and v32 sets the volume.
    EXPECT_EQ(rows[2], (Cell{64, 1, 32, 10, 0x0F}));
    EXPECT_EQ(rows[3], (Cell{kKeyOff, 0, kNoVolume, 0, 0}));
    EXPECT_EQ(rows[7], Cell{});
    // Here the row names kick, which is the second instrument defined, so the instrument is 2.
    EXPECT_EQ(score.tracks[1].rows[0], (Cell{49, 2, kNoVolume, 0, 0}));

    // Each play line gives one track index per channel, with tune as 0 and beat as 1. The '-'
    // becomes kSilentTrack, and loop before the second play line makes restart 1.
    EXPECT_EQ(score.order, (std::vector<std::vector<int>>{{kSilentTrack, 1}, {0, 1}}));
    EXPECT_EQ(score.restart, 1);
}

TEST(ScoreParser, NotesSpanTheEightOctaves) {
    const auto note = [](const std::string& name) {
        return ParseScore(Replaced(kScore, "C-4 :2", name + " :2")).tracks[0].rows[0].note;
    };
    // Notes count up from C-0 as 1, twelve to an octave. A-4 is 1 + 48 + 9 = 58, F#2 is 1 + 24 + 6
    // = 31, and B-7 is 1 + 84 + 11 = 96.
    EXPECT_EQ(note("C-0"), 1);
    EXPECT_EQ(note("A-4"), 58);
    EXPECT_EQ(note("F#2"), 31);
    EXPECT_EQ(note("B-7"), 96);
}

TEST(ScoreParser, WithoutLoopTheTuneStartsAgainAtTheTop) {
    EXPECT_EQ(ParseScore(Replaced(kScore, "loop\n", "")).restart, 0);
}

struct FaultyScore {
    const char* from;
    const char* to;
    int line;
    const char* message;
};

TEST(ScoreParser, RefusesFaultyScoresWithTheirLine) {
    // Some faults are reported on another line than the one changed. The :253 case gives 2 + 1 + 1
    // + 253 = 257 rows, refused at the . line. A track without end is reported on its track line.
    // With beat at 16 rows, the first play line still passes because it has one track. The second,
    // play tune beat, meets tune at 8 rows and beat at 16.
    const FaultyScore cases[] = {
        {"title Small Hours\n", "", 0, "the score has no 'title'"},
        {"composer Kestrel\n", "composer Kestrel\ncomposer Brisk\n", 4, "composer is given twice"},
        {"speed 5", "speed 0", 4, "speed (ticks a row) must be a whole number from 1 to 31, not '0'"},
        {"bpm 140", "bpm fast", 5, "bpm must be a whole number from 32 to 255, not 'fast'"},
        {"bpm 140", "bpm 140 150", 5, "bpm takes one value"},
        {"channels lead beat", "channels Lead beat", 6,
         "the channel name 'Lead' must be lower-case letters, digits and '_', starting with a letter, at most 22 "
         "characters"},
        {"wave=square", "wave=pulse", 7, "wave is sine, triangle, square or saw, not 'pulse'"},
        {"harmonics=9", "harmonics=40", 7, "harmonics must be a whole number from 1 to 31, not '40'"},
        {"pan=-30", "pan=-130", 7, "pan must be a whole number from -100 to 100, not '-130'"},
        {"volume=50", "volume=50 volume=40", 7, "setting 'volume' is given twice"},
        {"harmonics=9", "harmonics", 7, "expected SETTING=VALUE, not 'harmonics'"},
        {"drop=45", "wave=saw", 8, "a drum instrument has no setting 'wave'"},
        {"kick drum", "kick cymbal", 8, "usage: instrument NAME tone|drum SETTING=VALUE..."},
        {"instrument kick", "instrument lead", 8, "instrument 'lead' is defined twice"},
        {"C-4 :2 ", "H-4 :2 ", 10, "expected a note (C-4, C#4 ... B-7), 'off' or '.', not 'H-4'"},
        {"C-4 :2 ", "E#4 :2 ", 10, "expected a note (C-4, C#4 ... B-7), 'off' or '.', not 'E#4'"},
        {"C-4 :2 ", "C-8 :2 ", 10, "expected a note (C-4, C#4 ... B-7), 'off' or '.', not 'C-8'"},
        {"C-4 :2 ", "C-4 :0 ", 10, "the row count must be a whole number from 1 to 256, not '0'"},
        {"C-4 :2 ", "C-4 :2 :2 ", 10, "the row count is given twice"},
        {"D#5 v32", "D#5 v65", 11, "the volume must be a whole number from 0 to 64, not '65'"},
        {"A0F", "Z0F", 11, "expected an instrument, vVOLUME, an effect (such as A0F) or :ROWS, not 'Z0F'"},
        {"A0F", "A0g", 11, "expected an instrument, vVOLUME, an effect (such as A0F) or :ROWS, not 'A0g'"},
        {"D#5 v32 A0F", "D#5 snare", 11, "unknown instrument 'snare'"},
        {". :4", ". :253", 13, "track 'tune' is longer than 256 rows"},
        {"track beat\n", "track beat\nC-4 :8\n", 16, "the note C-4 has no instrument (name one here or on the track line)"},
        {"track beat\nC-4 kick :8\nend\n", "track beat\nend\n", 16, "track 'beat' has no rows"},
        {"track beat\n", "track tune\n", 15, "track 'tune' is defined twice"},
        {"track beat\nC-4 kick :8\nend\n", "track beat\nC-4 kick :8\n", 15, "track 'beat' has no 'end'"},
        {"play - beat", "play beat", 18, "play names a track (or '-') for each of the 2 channels"},
        {"play - beat", "play - - ", 18, "a play line needs at least one track"},
        {"play - beat", "play - drums", 18, "unknown track 'drums'"},
        {"C-4 kick :8", "C-4 kick :16", 20,
         "the tracks of a play line must have the same length: 'beat' has 16 rows, the one before 8 rows"},
        {"play tune beat\n", "play tune beat\nloop\n", 21, "loop is given twice"},
        {"loop\nplay tune beat\n", "play tune beat\nloop\n", 20,
         "'loop' must come before a 'play' line, where the tune starts again"},
        {"title Small Hours", "tempo 120", 2, "unknown keyword 'tempo'"},
    };
    for (const FaultyScore& c : cases) {
        SCOPED_TRACE(c.to);
        try {
            ParseScore(Replaced(kScore, c.from, c.to));
            // Reaching this line means the faulty score was accepted. Any exception other than
            // ScoreError escapes and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const ScoreError& error) {
            EXPECT_EQ(error.line, c.line);
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// Scores with bytes changed at random: each is read or refused with a
// ScoreError, never anything else.
TEST(ScoreParser, SurvivesDamagedScores) {
    // The fixed seed makes the 3000 damaged scores the same on every run.
    std::mt19937 random(26);
    const std::string original = kScore;
    // The alphabet starts with a zero byte, so it is built with sizeof minus one: this keeps that
    // byte and drops only the terminator.
    constexpr char kAlphabet[] = "\0\n #:.-=v0123456789AFZacdeklmnoprstu\x7f\xff";
    const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
    for (int i = 0; i < 3000; ++i) {
        std::string text = original;
        // Each score gets one to four changes, following i % 4.
        for (int change = 0; change < 1 + i % 4; ++change) {
            // An erase can empty the text, and the modulos below need a nonzero size.
            if (text.empty()) text = "x";
            const std::size_t at = random() % text.size();
            // There are three kinds of change: overwrite one byte, erase 1 to 8 bytes, or insert a
            // copy of 1 to 12 bytes taken from elsewhere in the text.
            switch (random() % 3) {
                case 0: text[at] = alphabet[random() % alphabet.size()]; break;
                case 1: text.erase(at, 1 + random() % 8); break;
                default: text.insert(at, text.substr(random() % text.size(), 1 + random() % 12));
            }
        }
        // Only ScoreError is caught, so any other exception or a crash fails the test.
        try {
            ParseScore(text);
        } catch (const ScoreError&) {
        }
    }
}

}  // namespace

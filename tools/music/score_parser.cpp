/*
 * Turns a score's text into a checked Score, one line at a time. Parse sends each line from
 * SplitTextLines to HeaderLine, or to TrackLine while a track is open; a 'track' line opens one
 * and its 'end' moves it into the score. Instruments and tracks are found by name among those
 * already defined, so a name must be defined before it is used. Each check throws ScoreError with
 * the line's number, or with 0 from Finish for a problem of the score as a whole, so parsing stops
 * at the first problem.
 */
#include "tools/music/score_parser.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "issue/assets/text_lines.h"
#include "lib/cli/decimal_number.h"
#include "lib/cli/quoted_text.h"

namespace {

// Limits of an XM module. Each is checked as the lines are read, so Finish does not repeat these
// checks.
constexpr std::size_t kMostChannels = 32;
constexpr std::size_t kMostInstruments = 128;
constexpr std::size_t kMostOrders = 256;
constexpr std::size_t kMostRows = 256;
constexpr std::size_t kLongestName = 22;  // an XM instrument name

// XM's effect types, each written as the one character FastTracker shows.
constexpr std::string_view kEffectLetters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The effect letters that are accepted. An effect's type number is its letter's position in
// kEffectLetters: 'A' gives 10 and 'K' gives 20.
constexpr std::string_view kKnownEffects = "0123456789ABCDEFGHKLPRTX";

// Reads word as a whole number from smallest to largest. Anything else throws, naming what and the
// range. The cast to int keeps the value because every range passed here fits an int.
int Number(const TextLine& line, const std::string& word, std::string_view what, long long smallest,
           long long largest) {
    // The third field is true only for ranges that go below zero, such as pan's -100..100.
    const DecimalNumber number = ParseNumber(word, {smallest, largest, smallest < 0, 6});
    if (!number.Valid()) {
        throw ScoreError(line.number, std::string(what) + " must be a whole number from " +
                                          std::to_string(smallest) + " to " + std::to_string(largest) +
                                          ", not " + QuotedText(word));
    }
    return static_cast<int>(number.value);
}

// What follows the keyword, its words joined by single spaces.
std::string RestOfLine(const TextLine& line) {
    // A keyword with nothing after it gives an empty string, which HeaderLine reports as a missing
    // text.
    std::string text;
    for (std::size_t i = 1; i < line.words.size(); ++i) {
        text += (i > 1 ? " " : "") + line.words[i];
    }
    return text;
}

// A name is 1 to 22 characters of a-z, 0-9 and '_', and starts with a letter. "bass_2" passes;
// "2bass" and "Bass" fail.
bool IsName(const std::string& word) {
    return !word.empty() && word.size() <= kLongestName && word[0] >= 'a' && word[0] <= 'z' &&
           std::all_of(word.begin(), word.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
           });
}

// Throws with the rule spelled out. The 22 in the message must match kLongestName.
void ExpectName(const TextLine& line, const std::string& word, std::string_view what) {
    if (!IsName(word)) {
        throw ScoreError(line.number, std::string(what) + " " + QuotedText(word) +
                                          " must be lower-case letters, digits and '_', starting "
                                          "with a letter, at most 22 characters");
    }
}

// One settable number of an instrument: its range and where it goes.
struct Setting {
    long long smallest;
    long long largest;
    // Writes the checked value into its field of the instrument being built, so InstrumentLine
    // needs no code for each key.
    std::function<void(Instrument&, int)> store;
};

// Settings of a tone instrument by key. 'wave' is not here because its value is a word;
// InstrumentLine handles it. The static table is built once, on first use.
const std::map<std::string, Setting, std::less<>>& ToneSettingsTable() {
    static const std::map<std::string, Setting, std::less<>> table = {
        {"harmonics", {1, 31, [](Instrument& i, int v) { i.tone.harmonics = v; }}},
        {"chorus", {0, 50, [](Instrument& i, int v) { i.tone.chorusCents = v; }}},
        {"attack", {0, 5000, [](Instrument& i, int v) { i.tone.attackMs = v; }}},
        {"decay", {0, 10000, [](Instrument& i, int v) { i.tone.decayMs = v; }}},
        {"sustain", {0, 64, [](Instrument& i, int v) { i.tone.sustain = v; }}},
        {"release", {0, 10000, [](Instrument& i, int v) { i.tone.releaseMs = v; }}},
        {"vibrato", {0, 15, [](Instrument& i, int v) { i.tone.vibrato = v; }}},
        {"volume", {0, 64, [](Instrument& i, int v) { i.volume = v; }}},
        {"pan", {-100, 100, [](Instrument& i, int v) { i.pan = v; }}},
    };
    return table;
}

// decay and length start at 1, not 0: Drum divides by the decay time, and a zero length would give
// an empty sample.
const std::map<std::string, Setting, std::less<>>& DrumSettingsTable() {
    static const std::map<std::string, Setting, std::less<>> table = {
        {"tone", {0, 10000, [](Instrument& i, int v) { i.drumSettings.toneHz = v; }}},
        {"drop", {0, 10000, [](Instrument& i, int v) { i.drumSettings.dropHz = v; }}},
        {"noise", {0, 100, [](Instrument& i, int v) { i.drumSettings.noise = v; }}},
        {"decay", {1, 5000, [](Instrument& i, int v) { i.drumSettings.decayMs = v; }}},
        {"length", {1, 3000, [](Instrument& i, int v) { i.drumSettings.lengthMs = v; }}},
        {"lowpass", {0, 20000, [](Instrument& i, int v) { i.drumSettings.lowpassHz = v; }}},
        {"highpass", {0, 20000, [](Instrument& i, int v) { i.drumSettings.highpassHz = v; }}},
        {"volume", {0, 64, [](Instrument& i, int v) { i.volume = v; }}},
        {"pan", {-100, 100, [](Instrument& i, int v) { i.pan = v; }}},
    };
    return table;
}

// The values 'wave=' accepts on a tone instrument.
const std::map<std::string, Waveform, std::less<>> kWaveforms = {
    {"sine", Waveform::kSine},
    {"triangle", Waveform::kTriangle},
    {"square", Waveform::kSquare},
    {"saw", Waveform::kSaw},
};

// NOTE  C-4, C#4 ... B-7 (C-0 is XM's note 1); 0 when word is no note.
int NoteNumber(const std::string& word) {
    // A letter's semitone above C is its index in this string: C 0, D 2, E 4, F 5, G 7, A 9, B 11.
    // The spaces take the places of the sharps.
    static constexpr std::string_view kLetters = "C D EF G A B";
    // Exactly three characters, letters A..G and octaves 0..7 only.
    if (word.size() != 3 || word[0] < 'A' || word[0] > 'G' || word[2] < '0' || word[2] > '7') return 0;
    int semitone = static_cast<int>(kLetters.find(word[0]));
    if (word[1] == '#') {
        // E# and B# are refused.
        if (word[0] == 'E' || word[0] == 'B') return 0;
        ++semitone;
    } else if (word[1] != '-') {
        return 0;
    }
    // C#4 gives 1 + 4*12 + 1 = 50. C-0 gives 1 and B-7 gives 96, the highest note a Cell takes.
    return 1 + (word[2] - '0') * 12 + semitone;
}

// Holds the score being built and the state kept between lines: the open track, its default
// instrument, the line it began on, and which once-only keywords have been seen. One Parser reads
// one text.
class Parser {
public:
    Score Parse(std::string_view text) {
        for (const TextLine& line : SplitTextLines(text)) {
            // While a track is open, every line goes to TrackLine, so a track's body never reaches
            // HeaderLine.
            if (track_) {
                TrackLine(line);
            } else {
                HeaderLine(line);
            }
        }
        // The text ended inside a track. There is no 'end' line to point at, so the error names
        // the line where the track began.
        if (track_) throw ScoreError(trackLine_, "track " + QuotedText(track_->name) + " has no 'end'");
        // Finish runs only after every line is read, because its checks need the whole score.
        Finish();
        return std::move(score_);
    }

private:
    void HeaderLine(const TextLine& line) {
        const std::string& keyword = line.words[0];
        const std::size_t count = line.words.size();
        if (keyword == "title" || keyword == "composer") {
            std::string& field = keyword == "title" ? score_.title : score_.composer;
            // Once is checked before the field is set. An empty text is refused just below, so a
            // non-empty field means the keyword was already given.
            Once(line, !field.empty());
            field = RestOfLine(line);
            if (field.empty()) throw ScoreError(line.number, keyword + " needs a text");
            if (!std::all_of(field.begin(), field.end(), [](char c) { return c >= ' ' && c <= '~'; })) {
                throw ScoreError(line.number, keyword + " must be printable ASCII: " + QuotedText(field));
            }
        } else if (keyword == "speed" || keyword == "bpm") {
            Words(line, 2);
            const bool speed = keyword == "speed";
            // speedSet_ and bpmSet_ record whether each keyword was given. The score's fields
            // start at defaults (6 and 125), so the fields alone cannot show it.
            Once(line, speed ? speedSet_ : bpmSet_);
            (speed ? speedSet_ : bpmSet_) = true;
            (speed ? score_.speed : score_.bpm) =
                speed ? Number(line, line.words[1], "speed (ticks a row)", 1, 31)
                      : Number(line, line.words[1], "bpm", 32, 255);
        } else if (keyword == "channels") {
            // A 'channels' line always names at least one channel, so a non-empty list means
            // 'channels' was already given.
            Once(line, !score_.channels.empty());
            // count includes the keyword, so 1 to 32 names means count 2 to 33.
            if (count < 2 || count - 1 > kMostChannels) {
                throw ScoreError(line.number, "channels names 1 to 32 channels");
            }
            for (std::size_t i = 1; i < count; ++i) {
                ExpectName(line, line.words[i], "the channel name");
                score_.channels.push_back(line.words[i]);
            }
        } else if (keyword == "instrument") {
            InstrumentLine(line);
        } else if (keyword == "track") {
            // The optional instrument must already be defined. It becomes the default for the
            // track's notes.
            if (count < 2 || count > 3) throw ScoreError(line.number, "usage: track NAME [INSTRUMENT]");
            ExpectName(line, line.words[1], "the track name");
            // Only finished tracks are searched. No track can be open here, because HeaderLine is
            // not called while track_ is set.
            if (TrackIndex(line.words[1]) >= 0) {
                throw ScoreError(line.number, "track " + QuotedText(line.words[1]) + " is defined twice");
            }
            track_ = Track{line.words[1], {}};
            // An instrument number from 1, or 0 when the track line names none.
            trackInstrument_ = count == 3 ? InstrumentNumber(line, line.words[2]) : 0;
            // Kept so that a missing 'end' can be reported at the 'track' line.
            trackLine_ = line.number;
        } else if (keyword == "play") {
            PlayLine(line);
        } else if (keyword == "loop") {
            Words(line, 1);
            Once(line, loopSet_);
            loopSet_ = true;
            loopLine_ = line.number;
            // restart is the index the next play line will take: a loop after two play lines gives
            // restart 2. Finish refuses a loop that no play line follows.
            score_.restart = static_cast<int>(score_.order.size());
        } else {
            throw ScoreError(line.number, "unknown keyword " + QuotedText(keyword));
        }
    }

    void InstrumentLine(const TextLine& line) {
        // words[1] is the name, words[2] the kind, and every later word is SETTING=VALUE.
        if (line.words.size() < 3 || (line.words[2] != "tone" && line.words[2] != "drum")) {
            throw ScoreError(line.number, "usage: instrument NAME tone|drum SETTING=VALUE...");
        }
        ExpectName(line, line.words[1], "the instrument name");
        if (InstrumentIndex(line.words[1]) >= 0) {
            throw ScoreError(line.number, "instrument " + QuotedText(line.words[1]) + " is defined twice");
        }
        // Checked before adding, so the 129th instrument is refused. Cells number instruments from
        // 1 to 128.
        if (score_.instruments.size() == kMostInstruments) {
            throw ScoreError(line.number, "more than 128 instruments");
        }
        Instrument instrument;
        instrument.name = line.words[1];
        instrument.drum = line.words[2] == "drum";
        // The same key can mean different fields: 'decay' sets decayMs of the tone or of the drum
        // settings.
        const auto& table = instrument.drum ? DrumSettingsTable() : ToneSettingsTable();
        std::vector<std::string> seen;
        for (std::size_t i = 3; i < line.words.size(); ++i) {
            const std::string& word = line.words[i];
            const std::size_t equals = word.find('=');
            // The key is taken before the '=' test. With no '=' it is the whole word, but the test
            // throws before it is used.
            const std::string key = word.substr(0, equals);
            if (equals == std::string::npos) {
                throw ScoreError(line.number, "expected SETTING=VALUE, not " + QuotedText(word));
            }
            // Repeats are refused for every key, 'wave' included.
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
                throw ScoreError(line.number, "setting " + QuotedText(key) + " is given twice");
            }
            seen.push_back(key);
            const std::string value = word.substr(equals + 1);
            // 'wave' is handled here because its value is a word. On a drum, 'wave' reaches the
            // table lookup and is refused as an unknown setting.
            if (!instrument.drum && key == "wave") {
                const auto wave = kWaveforms.find(value);
                if (wave == kWaveforms.end()) {
                    throw ScoreError(line.number, "wave is sine, triangle, square or saw, not " + QuotedText(value));
                }
                instrument.tone.wave = wave->second;
                continue;
            }
            const auto setting = table.find(key);
            if (setting == table.end()) {
                throw ScoreError(line.number, "a " + line.words[2] + " instrument has no setting " + QuotedText(key));
            }
            // Number enforces the setting's own range before store writes the value.
            setting->second.store(instrument, Number(line, value, key, setting->second.smallest,
                                                     setting->second.largest));
        }
        score_.instruments.push_back(std::move(instrument));
    }

    // NOTE [INSTRUMENT] [vVOLUME] [EFFECT] [:ROWS], NOTE being C-4, C#4, off
    // or '.' (none).
    void TrackLine(const TextLine& line) {
        static constexpr std::string_view kKeywords[] = {"title", "composer", "speed",      "bpm",
                                                         "channels", "track", "instrument", "play", "loop"};
        // A header keyword inside a track means the track's 'end' is missing. The error points at
        // the track's line.
        if (std::find(std::begin(kKeywords), std::end(kKeywords), line.words[0]) != std::end(kKeywords)) {
            throw ScoreError(trackLine_, "track " + QuotedText(track_->name) + " has no 'end'");
        }
        if (line.words[0] == "end") {
            Words(line, 1);
            // An empty track is refused. Every track in score_.tracks therefore has a non-zero
            // length, which PlayLine relies on.
            if (track_->rows.empty()) throw ScoreError(line.number, "track " + QuotedText(track_->name) + " has no rows");
            // Only a finished track joins score_.tracks, where TrackIndex and play lines can find
            // it.
            score_.tracks.push_back(std::move(*track_));
            track_.reset();
            return;
        }
        // A default Cell is empty: no note, no instrument, no volume, no effect.
        Cell cell;
        int rows = 1;
        const std::string& note = line.words[0];
        if (note == "off") {
            cell.note = kKeyOff;
        } else if (note != ".") {
            cell.note = NoteNumber(note);
            if (cell.note == 0) {
                throw ScoreError(line.number, "expected a note (C-4, C#4 ... B-7), 'off' or '.', not " + QuotedText(note));
            }
        }
        bool instrumentGiven = false, volumeGiven = false, effectGiven = false, rowsGiven = false;
        for (std::size_t i = 1; i < line.words.size(); ++i) {
            const std::string& word = line.words[i];
            // ":ROWS" makes this cell stand for ROWS rows; the rows after the first are empty.
            if (word[0] == ':') {
                Once(line, rowsGiven, "the row count");
                rowsGiven = true;
                rows = Number(line, word.substr(1), "the row count", 1, kMostRows);
            } else if (word[0] == 'v' && word.size() > 1 && word[1] >= '0' && word[1] <= '9') {
                Once(line, volumeGiven, "the volume");
                volumeGiven = true;
                cell.volume = Number(line, word.substr(1), "the volume", 0, 64);
            } else if (IsName(word)) {
                Once(line, instrumentGiven, "the instrument");
                instrumentGiven = true;
                cell.instrument = InstrumentNumber(line, word);
            } else {
                Once(line, effectGiven, "the effect");
                effectGiven = true;
                Effect(line, word, cell);
            }
        }
        // Key-offs and empty notes take no default instrument. A note without an instrument uses
        // the track's, and if the track has none, the note is an error.
        if (cell.note != kNoNote && cell.note != kKeyOff && cell.instrument == 0) {
            cell.instrument = trackInstrument_;
            if (cell.instrument == 0) {
                throw ScoreError(line.number, "the note " + note + " has no instrument (name one here or on the track line)");
            }
        }
        // Checked before adding, with the repeats counted: a track of 250 rows can take ':6' but
        // not ':7'.
        if (track_->rows.size() + rows > kMostRows) {
            throw ScoreError(line.number, "track " + QuotedText(track_->name) + " is longer than 256 rows");
        }
        track_->rows.push_back(cell);
        // The cell is stored once, followed by rows - 1 default, empty cells. So ':4' gives the
        // note four rows with nothing played after it.
        track_->rows.resize(track_->rows.size() + rows - 1);
    }

    // TYPE and two hex digits, as FastTracker shows an effect: A0F, E91.
    static void Effect(const TextLine& line, const std::string& word, Cell& cell) {
        // Only upper-case hex digits pass. "a0f" passes IsName instead and is reported as an
        // unknown instrument.
        const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
        if (word.size() != 3 || kKnownEffects.find(word[0]) == std::string_view::npos || !hex(word[1]) ||
            !hex(word[2])) {
            throw ScoreError(line.number, "expected an instrument, vVOLUME, an effect (such as A0F) or :ROWS, not " +
                                              QuotedText(word));
        }
        // The type is the letter's position in kEffectLetters. "E91" gives effect 14 and parameter
        // 0x91 = 145.
        cell.effect = static_cast<int>(kEffectLetters.find(word[0]));
        cell.parameter = std::stoi(word.substr(1), nullptr, 16);
    }

    void PlayLine(const TextLine& line) {
        // 'channels' must come first because the number of words is checked against it.
        if (score_.channels.empty()) throw ScoreError(line.number, "'channels' must come before the first 'play'");
        if (line.words.size() - 1 != score_.channels.size()) {
            throw ScoreError(line.number, "play names a track (or '-') for each of the " +
                                              std::to_string(score_.channels.size()) + " channels");
        }
        // Checked before adding, so the 257th play line is refused.
        if (score_.order.size() == kMostOrders) throw ScoreError(line.number, "more than 256 play lines");
        std::vector<int> entry;
        std::size_t rows = 0;
        for (std::size_t i = 1; i < line.words.size(); ++i) {
            const std::string& name = line.words[i];
            // A silent channel has no length, so it takes no part in the length check.
            if (name == "-") {
                entry.push_back(kSilentTrack);
                continue;
            }
            const int index = TrackIndex(name);
            if (index < 0) throw ScoreError(line.number, "unknown track " + QuotedText(name));
            const std::size_t length = score_.tracks[index].rows.size();
            // rows is 0 only before the first track, since every track has rows. Each later track
            // must match the first one's length: tracks of 64 and 32 rows are refused.
            if (rows != 0 && length != rows) {
                throw ScoreError(line.number, "the tracks of a play line must have the same length: " +
                                                  QuotedText(name) + " has " + std::to_string(length) +
                                                  " rows, the one before " + std::to_string(rows) + " rows");
            }
            rows = length;
            entry.push_back(index);
        }
        // A line of nothing but '-' leaves rows at 0.
        if (rows == 0) throw ScoreError(line.number, "a play line needs at least one track");
        score_.order.push_back(std::move(entry));
    }

    void Finish() {
        if (score_.title.empty()) throw ScoreError(0, "the score has no 'title'");
        if (score_.composer.empty()) throw ScoreError(0, "the score has no 'composer'");
        if (score_.order.empty()) throw ScoreError(0, "the score has no 'play' line");
        if (loopSet_ && score_.restart == static_cast<int>(score_.order.size())) {
            throw ScoreError(loopLine_, "'loop' must come before a 'play' line, where the tune starts again");
        }
    }

    // count includes the keyword, so 1 means nothing may follow and 2 means one value. These are
    // the only counts used, and the two messages match them.
    static void Words(const TextLine& line, std::size_t count) {
        if (line.words.size() != count) {
            throw ScoreError(line.number, line.words[0] + (count == 1 ? " takes nothing" : " takes one value"));
        }
    }

    // given says whether the thing is already set. what names it in the message, and defaults to
    // the keyword.
    static void Once(const TextLine& line, bool given, const std::string& what = "") {
        if (given) throw ScoreError(line.number, (what.empty() ? line.words[0] : what) + " is given twice");
    }

    // Names are unique, since repeats are refused, so the first match is the only one. -1 means no
    // such instrument.
    int InstrumentIndex(const std::string& name) const {
        const auto& list = score_.instruments;
        const auto found = std::find_if(list.begin(), list.end(), [&](const Instrument& i) { return i.name == name; });
        return found == list.end() ? -1 : static_cast<int>(found - list.begin());
    }

    // Cells number instruments from 1, with 0 meaning none, so the index is shifted by one.
    int InstrumentNumber(const TextLine& line, const std::string& name) const {
        const int index = InstrumentIndex(name);
        if (index < 0) throw ScoreError(line.number, "unknown instrument " + QuotedText(name));
        return index + 1;
    }

    // Order entries use this 0-based index, and -1 means no such track.
    int TrackIndex(const std::string& name) const {
        const auto& list = score_.tracks;
        const auto found = std::find_if(list.begin(), list.end(), [&](const Track& t) { return t.name == name; });
        return found == list.end() ? -1 : static_cast<int>(found - list.begin());
    }

    Score score_;
    // Set by a 'track' line until its 'end'. Whether it is set decides where Parse sends each
    // line.
    std::optional<Track> track_;
    // The open track's default instrument, numbered from 1, or 0 for none.
    int trackInstrument_ = 0;
    int trackLine_ = 0;
    // Flags for keywords whose score fields start at defaults or are filled in bit by bit.
    bool speedSet_ = false, bpmSet_ = false, loopSet_ = false;
    // Kept so that Finish can point at the 'loop' line.
    int loopLine_ = 0;
};

}  // namespace

// A fresh Parser for each call, so no state carries over from one text to the next.
Score ParseScore(std::string_view text) { return Parser().Parse(text); }

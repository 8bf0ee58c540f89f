/*
 * Serialises a Score into the bytes of an XM module, returned in a std::string. WriteXmModule
 * first folds the play order into distinct patterns, then writes the module header and the order
 * table. It then writes every pattern through WritePattern and PackCell, and every instrument
 * through WriteInstrument, which synthesises its sample. All multi-byte values go through Bytes,
 * which appends little-endian integers and zero-padded fixed text fields to one growing string, so
 * the order of the calls is the layout of the file.
 */
#include "tools/music/xm_writer.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "tools/music/instrument_synth.h"

namespace {

// The header always holds this many volume envelope slots, so points the sample does not use are
// written as zeros.
constexpr int kEnvelopePoints = 12;
// Equals the bytes WriteInstrument writes from this size field through the 22 trailing zeros: 4 +
// 22 + 1 + 2 + 4 + 96 + 48 + 48 + 14 + 2 + 22 = 263.
constexpr std::uint32_t kInstrumentHeaderSize = 263;
// Equals the sample header bytes written after it: 4 + 4 + 4 + 1 + 1 + 1 + 1 + 1 + 1 + 22 = 40.
constexpr std::uint32_t kSampleHeaderSize = 40;

// An append-only byte buffer; each call adds to the end, so fields must be written in file order.
class Bytes {
public:
    // Keeps only the low 8 bits, so -1 becomes 0xFF and 0x1A2 becomes 0xA2.
    void U8(int value) { text_.push_back(static_cast<char>(value & 0xFF)); }
    // Little-endian: 0x1234 is written as 0x34, then 0x12.
    void U16(int value) {
        U8(value);
        U8(value >> 8);
    }
    // Low half first, so 0x00010002 becomes 02 00 01 00.
    void U32(std::uint32_t value) {
        U16(static_cast<int>(value & 0xFFFF));
        U16(static_cast<int>(value >> 16));
    }
    // Text in a fixed field, cut or padded with zeros.
    void Text(const std::string& text, std::size_t field) {
        // A longer text is cut at the field size; "Intro" in a 22-byte field is 5 characters, then
        // 17 zeros.
        for (std::size_t i = 0; i < field; ++i) U8(i < text.size() ? text[i] : 0);
    }
    void Zeros(std::size_t count) { text_.append(count, '\0'); }
    void Append(const std::string& bytes) { text_ += bytes; }
    // Mutable access, so that WriteXmModule can move the finished string out.
    std::string& Text() { return text_; }

private:
    std::string text_;
};

// A cell packed as FastTracker packs it: a byte saying which fields follow.
void PackCell(const Cell& cell, Bytes& out) {
    // A missing volume becomes 0 so the field is left out; any other volume is offset by 0x10, so
    // 64 is written as 0x50.
    const int volume = cell.volume == kNoVolume ? 0 : 0x10 + cell.volume;
    const int fields[] = {cell.note, cell.instrument, volume, cell.effect, cell.parameter};
    // Bit 7 marks a packed cell, and bit i is set for each non-zero field i. For example, note 49
    // with instrument 1 gives 0x83, then 49 and 1. A cell whose fields are all zero is the single
    // byte 0x80.
    int mask = 0x80;
    for (int i = 0; i < 5; ++i) {
        if (fields[i] != 0) mask |= 1 << i;
    }
    out.U8(mask);
    for (int i = 0; i < 5; ++i) {
        if (fields[i] != 0) out.U8(fields[i]);
    }
}

// The entry lists one track index per channel; kSilentTrack stands for a channel with nothing to
// play.
void WritePattern(const Score& score, const std::vector<int>& entry, Bytes& out) {
    // The row count comes from the last non-silent track in the entry; an entry of silent tracks
    // only gives zero rows and no data.
    std::size_t rows = 0;
    for (int track : entry) {
        if (track != kSilentTrack) rows = score.tracks[track].rows.size();
    }
    Bytes data;
    // Row-major: each row packs one cell per channel, in the entry's channel order.
    for (std::size_t row = 0; row < rows; ++row) {
        for (int track : entry) {
            PackCell(track == kSilentTrack ? Cell{} : score.tracks[track].rows[row], data);
        }
    }
    // The fields written here take 4 + 1 + 2 + 2 = 9 bytes.
    out.U32(9);  // the pattern header's size
    out.U8(0);   // packing type
    out.U16(static_cast<int>(rows));
    // The packed size precedes the data, which is why the cells are packed into a separate buffer
    // first.
    out.U16(static_cast<int>(data.Text().size()));
    out.Append(data.Text());
}

// The sample is synthesised at the score's bpm, then its envelope, vibrato, loop and PCM data are
// laid out.
void WriteInstrument(const Instrument& instrument, int bpm, Bytes& out) {
    const SynthesisedSample sample = SynthesiseInstrument(instrument, bpm);
    out.U32(kInstrumentHeaderSize);
    out.Text(instrument.name, 22);
    out.U8(0);   // type
    out.U16(1);  // one sample
    out.U32(kSampleHeaderSize);
    out.Zeros(96);  // every note plays sample 0
    // Each point is a tick and a level; slots past the envelope's size are zero.
    for (int i = 0; i < kEnvelopePoints; ++i) {
        const bool used = i < static_cast<int>(sample.envelope.size());
        out.U16(used ? sample.envelope[i].tick : 0);
        out.U16(used ? sample.envelope[i].level : 0);
    }
    out.Zeros(kEnvelopePoints * 4);  // no panning envelope
    // The number of points the sample really has, not the number of slots.
    out.U8(static_cast<int>(sample.envelope.size()));
    out.U8(0);
    out.U8(sample.sustainPoint);
    out.U8(0);  // volume loop start and end
    out.U8(0);
    out.U8(0);  // panning sustain, loop start and end
    out.U8(0);
    out.U8(0);
    out.U8(sample.envelope.empty() ? 0 : 0x03);  // envelope on, with a sustain point
    out.U8(0);
    out.U8(0);  // a sine vibrato
    out.U8(sample.vibratoSweep);
    out.U8(sample.vibratoDepth);
    out.U8(sample.vibratoRate);
    out.U16(0);    // fade-out: the envelope's release ends the note
    out.Zeros(22);

    // Samples are 16-bit, so the length is in bytes: 1000 values give 2000.
    const auto bytes = static_cast<std::uint32_t>(sample.pcm.size() * 2);
    out.U32(bytes);
    // Loop start is 0, and a looped sample loops over its whole length; an unlooped one gets loop
    // length 0.
    out.U32(0);
    out.U32(sample.looped ? bytes : 0);
    out.U8(instrument.volume);
    out.U8(sample.finetune);
    out.U8((sample.looped ? 0x01 : 0x00) | 0x10);  // forward loop, 16-bit
    // Pan runs from -100 to 100: -100 gives 0, -50 gives 64, 0 gives 128, and 100 gives 256, which
    // is clamped to 255.
    out.U8(std::clamp(128 + instrument.pan * 128 / 100, 0, 255));
    out.U8(sample.relativeNote);
    out.U8(0);
    out.Text(instrument.name, 22);
    // Stored as differences from the sample before.
    std::int16_t previous = 0;
    // Values 100, 90, 95 are stored as 100, -10 (0xFFF6), 5; the difference is cast to 16 bits, so
    // it wraps.
    for (std::int16_t value : sample.pcm) {
        out.U16(static_cast<std::uint16_t>(value - previous));
        previous = value;
    }
}

}  // namespace

// Returns the whole module; the bytes depend only on the score's fields.
std::string WriteXmModule(const Score& score) {
    // Play lines with the same tracks share one pattern.
    std::map<std::vector<int>, int> patternOf;
    std::vector<const std::vector<int>*> patterns;
    std::vector<int> order;
    // Entries A, B, A give patterns [A, B] and order [0, 1, 0]. emplace keeps the existing index
    // when the entry is already a key, and patterns points into score.order, which outlives this
    // call.
    for (const auto& entry : score.order) {
        const auto [found, added] = patternOf.emplace(entry, static_cast<int>(patterns.size()));
        if (added) patterns.push_back(&entry);
        order.push_back(found->second);
    }

    Bytes out;
    // 17 + 20 + 1 + 20 + 2 bytes come before the size field.
    out.Text("Extended Module: ", 17);
    out.Text(score.title, 20);
    out.U8(0x1A);
    out.Text("newsmag-score", 20);
    out.U16(0x0104);
    // The ten 16-bit and 32-bit fields from here take 20 bytes; with the 256-byte order table they
    // make 276.
    out.U32(276);  // the header's size from here
    out.U16(static_cast<int>(order.size()));
    out.U16(score.restart);
    out.U16(static_cast<int>(score.channels.size()));
    out.U16(static_cast<int>(patterns.size()));
    out.U16(static_cast<int>(score.instruments.size()));
    out.U16(1);  // linear frequencies
    out.U16(score.speed);
    out.U16(score.bpm);
    // The table is always 256 bytes; positions past the order's end are written as 0.
    for (int i = 0; i < 256; ++i) out.U8(i < static_cast<int>(order.size()) ? order[i] : 0);
    // Patterns are written in order of first appearance, matching the indexes in the order table.
    for (const auto* entry : patterns) WritePattern(score, *entry, out);
    for (const Instrument& instrument : score.instruments) WriteInstrument(instrument, score.bpm, out);
    // Moves the buffer's string out instead of copying it.
    return std::move(out.Text());
}

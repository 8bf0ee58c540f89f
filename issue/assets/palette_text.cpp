/*
 * Turns a palette text into a 768-byte table with three 6-bit components per index, stored at
 * offset 3 × index. PaletteFromText checks each line, stops at the first fault with a "PATH:LINE:
 * problem" message, and notes which line defined each index so that duplicates and gaps can be
 * reported. PaletteEntryLine walks the same split lines to point a later message back at the line
 * that set an entry.
 */
#include "issue/assets/palette_text.h"

#include <array>

#include "issue/assets/asset_error.h"
#include "issue/assets/text_lines.h"
#include "lib/cli/quoted_text.h"

std::vector<std::uint8_t> ConvertPaletteText(const std::string& path) {
    return PaletteFromText(path, ReadTextFile(path));
}

int PaletteEntryLine(std::string_view text, int entry) {
    for (const TextLine& line : SplitTextLines(text)) {
        // Split lines always hold at least one word, so front() exists. A word that is no index
        // 0..255 gives -1, which matches no entry, and the first line naming the entry wins.
        if (SmallNumber(line.words.front(), kPaletteEntries - 1) == entry) return line.number;
    }
    return 0;
}

std::vector<std::uint8_t> PaletteFromText(const std::string& path, std::string_view text) {
    std::vector<std::uint8_t> palette(kPaletteBytes, 0);
    // Zero means not yet defined; line numbers start at 1, so a defined index never reads 0.
    std::array<int, kPaletteEntries> definedOnLine{};
    for (const TextLine& line : SplitTextLines(text)) {
        const auto fail = [&](const std::string& problem) {
            throw AssetError(LineMessage(path, line.number, problem));
        };
        if (line.words.size() != 4) {
            const std::size_t count = line.words.size();
            // An editor's colour picker gives #RRGGBB, which reads as a comment.
            fail("the line needs INDEX RED GREEN BLUE, an index and three numbers 0 to 63 (such as 25 16 5 12), "
                 "and has " + std::to_string(count) + (count == 1 ? " word" : " words") +
                 (line.comment && count < 4 ? "; a #hex colour is not accepted ('#' starts a comment)" : ""));
        }
        const int index = SmallNumber(line.words[0], kPaletteEntries - 1);
        if (index < 0) {
            fail("index " + QuotedText(line.words[0]) + " is not a number from 0 to 255");
        }
        // Reports a repeated index at its second line and names the first line.
        if (definedOnLine[index] != 0) {
            fail("index " + std::to_string(index) + " is already defined on line " +
                 std::to_string(definedOnLine[index]));
        }
        definedOnLine[index] = line.number;
        for (int component = 0; component < 3; ++component) {
            const std::string& word = line.words[1 + component];
            const int value = SmallNumber(word, 63);
            if (value < 0) {
                fail("colour component " + QuotedText(word) + " is not a number from 0 to 63");
            }
            // Index 25's green component, for example, lands at byte 3 × 25 + 1 = 76.
            palette[3 * index + component] = static_cast<std::uint8_t>(value);
        }
    }
    // Runs only after every line has passed, and names the lowest missing index without a line,
    // since no line is at fault.
    for (std::size_t index = 0; index < kPaletteEntries; ++index) {
        if (definedOnLine[index] == 0) {
            throw AssetError(path + ": index " + std::to_string(index) + " is missing");
        }
    }
    return palette;
}

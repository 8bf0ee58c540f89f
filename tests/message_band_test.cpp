/*
 * Tests the band of messages drawn at the bottom of a 320x200 picture. MessageBandRows turns
 * message lines into rows of at most 40 cells, breaking after a space when one is in reach and
 * replacing what the font lacks. DrawMessageBand then paints those rows and their background over
 * the bottom of a picture of any channel count and pitch, leaving the rows above and each pixel's
 * fourth byte untouched.
 */
#include "backends/host/message_band.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Worked break: "pages/members.txt:9: row 99 is outside " is 39 characters, so adding "1..20"
// would pass 40 and the row ends after that space. Thirteen lines overflow the 12-row band, so 11
// are kept and the last row becomes the note.
TEST(MessageBand, BreaksLongLinesAfterASpaceAndSaysWhenThereIsMore) {
    const std::string forty(40, 'x');
    const struct {
        std::vector<std::string> lines;
        std::vector<std::string> rows;
    } cases[] = {
        {{}, {}},
        {{"pages/a.txt:3: short"}, {"pages/a.txt:3: short"}},
        {{forty}, {forty}},
        {{forty + "y"}, {forty, "y"}},  // no space: cut at the edge
        {{"pages/members.txt:9: row 99 is outside 1..20"}, {"pages/members.txt:9: row 99 is outside ", "1..20"}},
        // UTF-8 as text, a character a cell; what the font lacks replaced.
        {{"pages/caf\xC3\xA9.txt:1: \xC3\x9C" "ber"}, {"pages/cafe.txt:1: Uber"}},
        {{std::string(39, 'x') + "\xC3\xA9"}, {std::string(39, 'x') + "e"}},
        {{"a\x1b[2J\x07" "b\xE2\x82\xAC\xFF"}, {"a?[2J?b??"}},
        {std::vector<std::string>(12, "a"), std::vector<std::string>(12, "a")},  // a full band says no more
        {std::vector<std::string>(13, "a"),
         {"a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "... more on standard error"}},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageBandRows(c.lines), c.rows);
}

TEST(MessageBand, CoversTheBottomRowsOnlyAndDrawsTheText) {
    constexpr int kChannels = 4;
    constexpr int kPitch = 320 * kChannels;
    std::vector<std::uint8_t> picture(200 * kPitch, 7);
    const std::vector<std::uint8_t> before = picture;
    DrawMessageBand(picture.data(), kChannels, kPitch, std::vector<std::string>{"I"});
    // One row of text and its padding: the bottom 12 rows.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 188 * kPitch, picture.begin()));
    const auto pixel = [&](int x, int y) { return &picture[static_cast<std::size_t>(y * kPitch + x * kChannels)]; };
    EXPECT_EQ(pixel(0, 188)[0], 48) << "the band";
    EXPECT_EQ(pixel(319, 199)[1], 0);
    EXPECT_EQ(pixel(0, 188)[3], 7) << "the fourth byte stays";
    int lit = 0;
    for (int y = 190; y < 198; ++y) {
        for (int x = 0; x < 8; ++x) lit += pixel(x, y)[0] == 255 ? 1 : 0;
    }
    EXPECT_GT(lit, 0) << "the glyph";
    // The band colour left by the first call is still there, so an empty list painted no
    // background.
    DrawMessageBand(picture.data(), kChannels, kPitch, std::vector<std::string>{});
    EXPECT_EQ(pixel(0, 188)[0], 48) << "no lines: nothing drawn";
}

}  // namespace

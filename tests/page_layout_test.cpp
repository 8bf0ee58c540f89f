// The compiled menus and page sequences keep the magazine's layout: every
// menu's items and every screen's title, ending and lines (row, column,
// colour, indent) as laid out below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/catalogue.h"
#include "app/furniture.h"
#include "issue/pages/fan_reach.h"
#include "issue/pages/glyph_sets.h"
#include "tests/test_support.h"
#include "text/grid_font.h"

namespace {

// A screen's lines in drawing order, as items "ROW:COLOUR", where ROW may be
// a range "FIRST-LAST" (one line a row), followed by "+N" when the text
// begins with exactly N spaces, "+LOW-HIGH" when with LOW to HIGH spaces,
// and "@COLUMN" when the line is not in column 1.
struct ExpectedLine {
    // One expected line; minIndent and maxIndent bound its leading spaces, and the parser's
    // defaults of 0 and 39 accept any indent.
    int row, column, colour, minIndent, maxIndent;
};

// Trace of "8:129+0@6": the range scan stops after 8, so the second scan gives row 8, colour 129
// and rest "+0@6"; the @ sets column 6, and "+0" sets both indents to 0. "14-15:100+5-13" gives
// rows 14 and 15, each with indents 5 to 13.
std::vector<ExpectedLine> ParseLayout(const std::string& layout) {
    std::vector<ExpectedLine> lines;
    std::istringstream items(layout);
    std::string item;
    while (items >> item) {
        int firstRow = 0, lastRow = 0, colour = 0, minIndent = 0, maxIndent = 39, column = 1;
        char rest[32] = "";
        // Fewer than three values means the item has no range, as in "8:129", where the scan stops
        // at the colon.
        if (std::sscanf(item.c_str(), "%d-%d:%d%31s", &firstRow, &lastRow, &colour, rest) < 3) {
            lastRow = firstRow;
            rest[0] = '\0';
            std::sscanf(item.c_str(), "%d:%d%31s", &firstRow, &colour, rest);
        }
        std::string modifiers = rest;
        // The column is cut off first, so the indent scan sees only "+N" or "+LOW-HIGH".
        if (const std::size_t at = modifiers.find('@'); at != std::string::npos) {
            column = std::stoi(modifiers.substr(at + 1));
            modifiers.resize(at);
        }
        // One value means "+N", an exact indent; two values set a range; no modifier keeps the
        // default of 0 to 39.
        if (!modifiers.empty() && std::sscanf(modifiers.c_str(), "+%d-%d", &minIndent, &maxIndent) == 1) {
            maxIndent = minIndent;
        }
        // A range item expands into one expected line per row, all of them alike.
        for (int row = firstRow; row <= lastRow; ++row) {
            lines.push_back({row, column, colour, minIndent, maxIndent});
        }
    }
    return lines;
}

// The blocks of the track lists.
std::string Track(int row) {
    // A track block takes four rows: the title in colour 129 with no indent, then colours 15, 121
    // and 122 indented by two; Track(6) covers rows 6 to 9, so blocks at 6, 11 and 16 leave a
    // blank row between them.
    const std::string r = std::to_string(row);
    return r + ":129+0 " + std::to_string(row + 1) + ":15+2 " + std::to_string(row + 2) +
           ":121+2 " + std::to_string(row + 3) + ":122+2 ";
}
std::string SplitEntry(int row) {
    // A split entry puts a colour-35 line in column 1 and a colour-129 line at column 6 on the
    // same row, then two indented rows, three rows in all.
    const std::string r = std::to_string(row);
    return r + ":35+0 " + r + ":129+0@6 " + std::to_string(row + 1) + ":121+2 " +
           std::to_string(row + 2) + ":122+2 ";
}
std::string CreditedSplitEntry(int row) {
    // Works like SplitEntry but adds a colour-15 line before the 121 and 122 rows, so it takes
    // four rows in all.
    const std::string r = std::to_string(row);
    return r + ":35+0 " + r + ":129+0@6 " + std::to_string(row + 1) + ":15+2 " +
           std::to_string(row + 2) + ":121+2 " + std::to_string(row + 3) + ":122+2 ";
}

struct ExpectedSequence {
    const char* name;
    const char* title;
    int titleX;
    const char* endings;  // one letter a screen: n next, m next-menu, x exit
    // Holds one layout string per screen in ParseLayout's form, and their count must match the
    // endings.
    std::vector<std::string> screens;
};

// Colours of the distro pages: 129 country or intro, 14 board or directory,
// 120 phone, sysop, network, host or body, 21 appeal.
const std::vector<ExpectedSequence>& Catalogue() {
    // Every name here must be a compiled sequence and every compiled sequence must appear here, as
    // EverySequenceHasItsLayout checks; screens and endings are checked in order.
    static const std::vector<ExpectedSequence> catalogue = {
        {"MembersPages", "MEMBERS :", 95, "nx",
         {"7:1+0 8-9:1+1 11:5+0 12-13:5+1 15:3+0 16:3+1 18:7+0 19-20:7+1",
          "8:8+0 9-10:8+1 12:18+0 13:18+1 15:9+0 16:9+1 18-19:27+0"}},
        {"ContactPages", "CONTACT QRN :", 60, "nnx",
         {"7-11:100 12:125 13:100+0 14-15:100+5-13 17-19:100+6",
          "7:125 8:100+0 9-10:100+5-13 12:125 13:100+0 14-15:100+5-13 16:100+8",
          "7:125 8:100+0 9-10:100+5-13 11:100+4 13:125 14:100+0 15-16:100+5-13 17:100+0"}},
        {"LegalPages", "LEGAL :", 100, "nx", {"6-20:124", "6-20:124"}},
        {"FansClubPage", "FANS CLUB:", 90, "x",
         {"6:127+11 8:127+7 10-12:127 14-17:127"}},
        {"BbsPages", "DISTRO SITES :", 60, "mmmmmmmx",
         {"6:129 7:14 8-10:120 12:129 13:14 14-15:120 17:129 18:14 19-20:120",
          "6:129 8:14 9-13:120 15:14 16-17:120",
          "6:129 8:14 9-11:120 13:14 14-15:120 17:14 18-20:120",
          "6:129 7:14 8-10:120 12:129 13:14 14-15:120 17:14 18-19:120",
          "6:129 8:14 9-11:120 13:14 14-16:120",
          "6:129 8:14 9-11:120 13:129 15:14 16-18:120",
          "6:129 8:14 9-10:120 12:14 13-14:120",
          "6:129 8:14 9-10:120 12:14 13-14:120 16-20:21"}},
        {"FtpPages", "FTP SITES :", 70, "mx",
         {"6-7:129 9:120 10:14 12:120 13:14 15-16:120 17:14",
          "7:120 8:14 10:120 11:14 13:120 14:14 16:120 17:14"}},
        {"SdcPage", "SDC INFOS :", 70, "x",
         {"6-7:129 9-11:120 13-14:120 16-17:120"}},
        {"ProgramsPage", "PROGRAMS:", 95, "x",
         {"6:129+0 7:15+1 8-9:121+1 10-12:122+1 14:129+0 15:15+1 16-17:121+1 18:122+1"}},
        {"Tracks1994Pages", "TRACKS 1994 :", 75, "mmmmmmx",
         {Track(6) + Track(11) + Track(16), Track(6) + Track(11) + Track(16),
          Track(6) + Track(11) + Track(16), Track(6) + Track(11) + Track(16),
          Track(6) + Track(11) + Track(16), Track(6) + Track(11) + Track(16), Track(6)}},
        {"Tracks1995Pages", "TRACKS 1995 :", 75,
         "mmmmmmmmmmmmx",
         {Track(6) + Track(11) + Track(16), Track(6) + Track(11) + Track(16),
          Track(6) + Track(11) + Track(16), Track(6) + Track(11) + Track(16),
          Track(6) + "11:35+4 12:15+5 " + SplitEntry(14) + SplitEntry(18),
          SplitEntry(6) + SplitEntry(10) + SplitEntry(14) + SplitEntry(18),
          SplitEntry(6) + SplitEntry(10) + SplitEntry(14) + "18:35+2 19:15+4 20:122+8",
          Track(6) + Track(11) + Track(16),
          Track(6) + "11:35+2 12:15+9 13:122+7 " + CreditedSplitEntry(15),
          CreditedSplitEntry(6) + CreditedSplitEntry(11) + CreditedSplitEntry(16),
          CreditedSplitEntry(6) + CreditedSplitEntry(11) + CreditedSplitEntry(16),
          CreditedSplitEntry(6) + CreditedSplitEntry(11) + CreditedSplitEntry(16),
          CreditedSplitEntry(6) + CreditedSplitEntry(11) + "16:35+2 17:15+9 18:122+7"}},
        {"NewReleasesPage", "NEW RELEASES :", 60, "x",
         {"6:129+9 8:35+4 9:122+7 10:121+5"}},
        {"GreetingsPage", "GREETINGS TO :", 60, "x", {"7-17:120"}},
    };
    return catalogue;
}

ScreenEnding EndingOf(char letter) {
    // Any letter other than n or m, x included, gives ExitWait.
    return letter == 'n' ? ScreenEnding::NextWait
         : letter == 'm' ? ScreenEnding::NextMenuWait
                         : ScreenEnding::ExitWait;
}

int IndentOf(std::string_view text) {
    // Counts the leading spaces, and a line of only spaces, or an empty one, counts its whole
    // length: "  MOD" gives 2 and "   " gives 3.
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? static_cast<int>(text.size()) : static_cast<int>(first);
}

const PageSequence& SequenceNamed(std::string_view name) {
    for (const PageSequence& sequence : PageSequences) {
        if (sequence.name == name) return sequence;
    }
    // Records the failure but still returns a sequence so that callers can go on, and the checks
    // that follow then run against the first sequence.
    ADD_FAILURE() << "no sequence " << name;
    return PageSequences.front();
}

TEST(PageLayout, EverySequenceHasItsLayout) {
    std::vector<std::string_view> compiled, laidOut;
    for (const PageSequence& sequence : PageSequences) compiled.push_back(sequence.name);
    for (const ExpectedSequence& expected : Catalogue()) laidOut.push_back(expected.name);
    // The lists are sorted so the comparison ignores order but still catches a name that is
    // missing on either side or listed twice.
    std::sort(compiled.begin(), compiled.end());
    std::sort(laidOut.begin(), laidOut.end());
    EXPECT_EQ(compiled, laidOut);
}

TEST(PageLayout, EverySequenceKeepsItsScreensAndLines) {
    for (const ExpectedSequence& expected : Catalogue()) {
        SCOPED_TRACE(expected.name);
        const PageSequence& sequence = SequenceNamed(expected.name);
        // These assertions end the test on a count mismatch, before endings[s] or
        // expected.screens[s] could be read past its end.
        ASSERT_EQ(sequence.screens.size(), std::string_view(expected.endings).size());
        ASSERT_EQ(sequence.screens.size(), expected.screens.size());
        for (std::size_t s = 0; s < sequence.screens.size(); ++s) {
            SCOPED_TRACE("screen " + std::to_string(s + 1));
            const PageScreen& screen = sequence.screens[s];
            EXPECT_EQ(screen.title, expected.title);
            EXPECT_EQ(screen.titleX, expected.titleX);
            EXPECT_EQ(screen.ending, EndingOf(expected.endings[s]));
            const std::vector<ExpectedLine> lines = ParseLayout(expected.screens[s]);
            // Lines are compared by position in drawing order, so a line added or moved shifts
            // every later comparison; the count is checked first.
            ASSERT_EQ(screen.lines.size(), lines.size());
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const PageLine& line = screen.lines[i];
                SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + std::string(line.text));
                EXPECT_EQ(line.row, lines[i].row);
                EXPECT_EQ(line.column, lines[i].column);
                EXPECT_EQ(line.colour, lines[i].colour);
                // The indent is checked against a range because some layouts allow several
                // indents, such as +5-13.
                EXPECT_GE(IndentOf(line.text), lines[i].minIndent);
                EXPECT_LE(IndentOf(line.text), lines[i].maxIndent);
            }
        }
    }
}

// The menus: title, x and every item's label, place, hit rectangle and what
// it opens, in the order they are tested.
struct ExpectedItem {
    const char* label;
    int x, y;
    // The hit rectangle is compared corner by corner.
    HitRect rect;
    const char* opens;  // a menu's or a sequence's name
};
struct ExpectedMenu {
    const char* name;
    const char* title;
    int titleX;
    std::vector<ExpectedItem> items;
};

const std::vector<ExpectedMenu>& Menus() {
    // The main menu comes first, and the others are matched to main's items by name, so their
    // order here does not matter.
    static const std::vector<ExpectedMenu> menus = {
        {"main", "QUARNEL TEAM", 60,
         {{"RELEASES", 5, 70, {12, 71, 262, 80}, "releases"},
          {"DISTRO SITES", 5, 90, {12, 91, 358, 100}, "distro"},
          {"INFOS", 5, 110, {12, 111, 166, 120}, "infos"},
          {"GREETINGS", 5, 130, {10, 130, 292, 140}, "GreetingsPage"}}},
        {"releases", "RELEASES :", 90,
         {{"PROGRAMS", 5, 70, {12, 71, 262, 80}, "ProgramsPage"},
          {"TRACKS 1994", 5, 90, {12, 91, 358, 100}, "Tracks1994Pages"},
          {"TRACKS 1995", 5, 110, {12, 111, 358, 120}, "Tracks1995Pages"},
          {"NEWEST RELEASES", 5, 130, {10, 130, 292, 140}, "NewReleasesPage"}}},
        {"distro", "DISTRO SITES :", 60,
         {{"BBS", 1, 70, {0, 71, 262, 80}, "BbsPages"},
          {"INTERNET FTPs", 1, 90, {0, 91, 358, 100}, "FtpPages"},
          {"SOUND DISTRO CHANNEL", 1, 110, {0, 111, 640, 120}, "SdcPage"}}},
        {"infos", "INFOS :", 100,
         {{"MEMBERS", 5, 70, {12, 71, 262, 80}, "MembersPages"},
          {"CONTACT QRN", 5, 90, {12, 91, 358, 100}, "ContactPages"},
          {"LEGAL", 5, 110, {12, 111, 166, 120}, "LegalPages"},
          {"FANS CLUB", 5, 130, {10, 130, 292, 140}, "FansClubPage"}}},
    };
    return menus;
}

void CheckMenu(const Menu& menu, const ExpectedMenu& expected) {
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(menu.name, expected.name);
    EXPECT_EQ(menu.title, expected.title);
    EXPECT_EQ(menu.titleX, expected.titleX);
    ASSERT_EQ(menu.items.size(), expected.items.size());
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        const ExpectedItem& want = expected.items[i];
        SCOPED_TRACE(want.label);
        EXPECT_EQ(item.label, want.label);
        EXPECT_EQ(item.x, want.x);
        EXPECT_EQ(item.y, want.y);
        EXPECT_EQ(std::tie(item.rect.x1, item.rect.y1, item.rect.x2, item.rect.y2),
                  std::tie(want.rect.x1, want.rect.y1, want.rect.x2, want.rect.y2));
        // An item opens a menu when menu is set, and otherwise its sequence, which is then
        // dereferenced.
        EXPECT_EQ(item.menu != nullptr ? item.menu->name : item.sequence->name, want.opens);
    }
}

TEST(MenuLayout, EveryMenuKeepsItsTitleAndItems) {
    const std::vector<ExpectedMenu>& menus = Menus();
    // Only the main menu and the menus its items open are checked, so an expected menu that main
    // does not open is never compared.
    CheckMenu(TheMainMenu, menus.front());
    for (const MenuItem& item : TheMainMenu.items) {
        // Items that open a sequence have no menu to check here.
        if (item.menu == nullptr) continue;
        const auto expected = std::find_if(menus.begin(), menus.end(), [&](const ExpectedMenu& menu) {
            return menu.name == item.menu->name;
        });
        ASSERT_NE(expected, menus.end()) << item.menu->name;
        CheckMenu(*item.menu, *expected);
    }
}

// The numbers of a track list, from its entry titles ("NN - Title") and
// number labels ("NN -"), in the order the reader meets them.
std::vector<int> TrackNumbers(const PageSequence& sequence) {
    // Matches two digits, then " -", then an optional title, so it accepts "07 -" and "07 - Title"
    // and captures 07.
    static const std::regex kNumbered(R"((\d\d) -( .+)?)");
    std::vector<int> numbers;
    for (const PageScreen& screen : sequence.screens) {
        for (const PageLine& line : screen.lines) {
            std::match_results<std::string_view::const_iterator> match;
            // Colour 129 holds track titles and colour 35 the split entries' number labels;
            // requiring column 1 skips the colour-129 title at column 6 of a split entry, so each
            // entry counts once.
            const bool numberedColour = line.colour == 129 || line.colour == 35;
            if (line.column == 1 && numberedColour &&
                std::regex_match(line.text.begin(), line.text.end(), match, kNumbered)) {
                numbers.push_back(std::stoi(match[1].str()));
            }
        }
    }
    return numbers;
}

TEST(PageLayout, TracksAreNumberedWithoutGaps) {
    const struct {
        const char* sequence;
        int count;
    } lists[] = {{"Tracks1994Pages", 19}, {"Tracks1995Pages", 38}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.sequence);
        // The expected numbers run from 1 to count: 19 tracks for 1994 and 38 for 1995.
        std::vector<int> expected(list.count);
        for (int i = 0; i < list.count; ++i) expected[i] = i + 1;
        EXPECT_EQ(TrackNumbers(SequenceNamed(list.sequence)), expected);
    }
}

TEST(PageLayout, TrackFormatsNameTheirModuleTypeAndChannels) {
    // Expects two leading spaces, the indent Track gives colour-121 lines, then a module type with
    // a two-digit channel count (MOD only with 04), then " Channel - " and text starting with a
    // non-space.
    static const std::regex kFormat(R"(  (MOD - 04|MTM - \d\d|S3M - \d\d|XM - \d\d) Channel - \S.*)");
    for (const char* name : {"Tracks1994Pages", "Tracks1995Pages"}) {
        for (const PageScreen& screen : SequenceNamed(name).screens) {
            for (const PageLine& line : screen.lines) {
                // Colour 121 is the format line of every track block and split entry.
                if (line.colour != 121) continue;
                EXPECT_TRUE(std::regex_match(line.text.begin(), line.text.end(), kFormat))
                    << name << ": " << line.text;
            }
        }
    }
}

// The checker and the font must agree on which characters have a glyph.
TEST(PageLayout, CheckerKnowsWhichCharactersTheGridFontDraws) {
    TestMachine test;
    for (int code = 32; code < 127; ++code) {
        // Each printable character gets its own cell, 40 to a row: 'A', code 65, is cell 33, at
        // row 1, column 34, whose pixels start at x 264, y 0.
        const int cell = code - 32;
        const int row = 1 + cell / 40, column = 1 + cell % 40;
        DrawGridText(row, column, 1, 0, std::string(1, static_cast<char>(code)));
        bool inked = false;
        // Only the cell's top 8 by 8 pixels are read, though cells are 8 pixels wide and 10 tall.
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                inked = inked || test.Pixel((column - 1) * 8 + x, (row - 1) * 10 + y) != 0;
            }
        }
        // A space inks nothing yet counts as drawn, and every other character counts as drawn only
        // if it inked a pixel.
        EXPECT_EQ(GridFontDraws(static_cast<char>(code)), inked || code == ' ')
            << "character " << static_cast<char>(code);
    }
}

// In column 40 a glyph's last pixel column is the screen's; the checker
// knows which letters and digits put ink there.
TEST(PageLayout, CheckerKnowsWhichGlyphsInkTheScreensLastPixelColumn) {
    for (int code = 32; code < 127; ++code) {
        // A fresh machine is made for each character, so pixel 319 shows only this glyph's ink.
        TestMachine test;
        // Column 40 spans x 312 to 319, so pixel 319 is both the glyph's last column and the
        // screen's.
        DrawGridText(1, 40, 1, 0, std::string(1, static_cast<char>(code)));
        bool inked = false;
        for (int y = 0; y < 8; ++y) inked = inked || test.Pixel(319, y) != 0;
        const bool alphanumeric = std::isalnum(code) != 0;
        // Only letters and digits are expected to be reported; punctuation that inks the edge is
        // not.
        EXPECT_EQ(GridGlyphReadsCutAtTheEdge(static_cast<char>(code)), alphanumeric && inked)
            << "character " << static_cast<char>(code);
    }
}

// The checker keeps text off the fan by the pixels the header draws.
TEST(PageLayout, CheckerKnowsWhereTheFanLies) {
    TestMachine test;
    // The title is empty, so the inked pixels are compared against FanCovers with no title text
    // among them.
    DrawPageHeader(60, kTitleY, "", 1);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            // Every pixel of the 320 by 200 screen must match, and the assertion stops at the
            // first mismatch instead of reporting thousands.
            ASSERT_EQ(FanCovers(x, y), test.Pixel(x, y) != 0) << x << ", " << y;
        }
    }
}

}  // namespace

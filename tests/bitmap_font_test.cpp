#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dos/runtime.h"
#include "issue/assets/font_sheet.h"
#include "tests/test_support.h"
#include "text/bitmap_font.h"

namespace {

const GlyphEntry& Entry(char c) {
    return GlyphTable[static_cast<std::uint8_t>(c) - kFirstGlyphCode];
}

std::size_t LoadedBytes() {
    std::size_t total = 0;
    for (const GlyphEntry& entry : GlyphTable) {
        if (entry.loaded) total += static_cast<std::size_t>(entry.width) * entry.height;
    }
    return total;
}

// Every test starts from the empty table of a fresh run and leaves no block.
class BitmapFontTest : public ::testing::Test {
protected:
    void SetUp() override { BitmapFontStartup(); }
    void TearDown() override {
        FreeFont();
        EXPECT_EQ(HeapInUse(), 0u);
        BitmapFontStartup();
    }
    TestMachine t;
};

// ------------------------------------------------------------ shipped fonts

// A built-in font and the description of the sheet it is made from, which
// says which characters the artist drew and at what size.
struct ShippedFont {
    int which;
    FontDescription sheet;
};

ShippedFont Shipped(int which, const std::string& name) {
    return {which, ReadFontDescription(SourcePath("assets/fonts/" + name + ".txt"))};
}

TEST_F(BitmapFontTest, EachFontLoadsExactlyTheInkedCharactersOfItsSheetAndABlankSpace) {
    const ShippedFont fonts[] = {Shipped(kLargeFontId, "large_font"), Shipped(kMenuFontId, "menu_font")};
    for (const ShippedFont& font : fonts) {
        SCOPED_TRACE(font.which);
        const int width = font.sheet.glyphWidth, height = font.sheet.glyphHeight;
        LoadFont(font.which);
        for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
            const GlyphEntry& entry = Entry(static_cast<char>(code));
            const bool expected =
                code == ' ' || font.sheet.characters.find(static_cast<char>(code)) != std::string::npos;
            ASSERT_EQ(entry.loaded, expected ? 1 : 0) << "code " << code;
            if (!expected) continue;
            EXPECT_EQ(entry.width, width) << "code " << code;
            EXPECT_EQ(entry.height, height) << "code " << code;
            if (code == ' ') continue;
            EXPECT_TRUE(std::any_of(entry.pixels, entry.pixels + width * height,
                                    [](std::uint8_t p) { return p != 0; }))
                << "code " << code << " has no ink";
        }
        const GlyphEntry& space = Entry(' ');
        EXPECT_TRUE(std::all_of(space.pixels, space.pixels + width * height,
                                [](std::uint8_t p) { return p == 0; }));
        EXPECT_EQ(HeapInUse(), LoadedBytes());
        FreeFont();
    }
}

// Page titles stand in the title font, so its capitals must share one stem
// weight: a straight upright stroke (an ink run, outline 2 aside, that keeps
// its place for five rows) is 4 pixels wide. Wider runs are bars and
// blocks; in V and X the upright run is where the diagonals meet.
TEST_F(BitmapFontTest, TitleFontCapitalsShareOneStemWidth) {
    LoadFont(kLargeFontId);
    const auto inkRuns = [](const GlyphEntry& entry, int row) {
        std::vector<std::pair<int, int>> runs;  // (first column, width)
        const std::uint8_t* line = entry.pixels + row * entry.width;
        for (int x = 0; x < entry.width;) {
            if (line[x] == 0 || line[x] == 2) { ++x; continue; }
            const int first = x;
            while (x < entry.width && line[x] != 0 && line[x] != 2) ++x;
            runs.push_back({first, x - first});
        }
        return runs;
    };
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUWYZ1")) {
        const GlyphEntry& entry = Entry(c);
        for (int row = 0; row + 5 <= entry.height; ++row) {
            for (const auto& run : inkRuns(entry, row)) {
                bool upright = run.second <= 5;
                for (int below = 1; below < 5 && upright; ++below) {
                    const auto next = inkRuns(entry, row + below);
                    upright = std::find(next.begin(), next.end(), run) != next.end();
                }
                if (upright) {
                    EXPECT_EQ(run.second, 4) << c << " row " << row << " column " << run.first;
                }
            }
        }
    }
}

// ------------------------------------------------------------------ drawing

// The screen that drawing text at (x, y) should give on a cleared screen:
// each listed character's glyph with its left edge at the given x.
struct Placed {
    char ch;
    int x;
};

std::vector<std::uint8_t> ExpectedScreen(int y, const std::vector<Placed>& placed) {
    std::vector<std::uint8_t> screen(320 * 200, 0);
    for (const Placed& p : placed) {
        const GlyphEntry& entry = Entry(p.ch);
        for (int row = 0; row < entry.height; ++row) {
            for (int column = 0; column < entry.width; ++column) {
                const std::uint8_t value = entry.pixels[row * entry.width + column];
                if (value != 0) screen[(y + row) * 320 + p.x + column] = value;
            }
        }
    }
    return screen;
}

std::vector<std::uint8_t> VisibleScreen(const TestMachine& t) {
    return {t.machine.Video(), t.machine.Video() + 320 * 200};
}

struct TextCase {
    const char* name;
    int which, x, y;
    std::string text;
    std::vector<Placed> placed;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

const TextCase kTextCases[] = {
    {"Members", kMenuFontId, 5, 70, "MEMBERS",
     {{'M', 5}, {'E', 21}, {'M', 37}, {'B', 53}, {'E', 69}, {'R', 85}, {'S', 101}}},
    // The lower-case s is skipped and does not move the pen.
    {"InternetFtps", kMenuFontId, 1, 90, "INTERNET FTPs",
     {{'I', 1}, {'N', 17}, {'T', 33}, {'E', 49}, {'R', 65}, {'N', 81}, {'E', 97}, {'T', 113},
      {'F', 145}, {'T', 161}, {'P', 177}}},
    // 20 characters from x 1: the last glyph covers 305..319.
    {"SoundDistroChannel", kMenuFontId, 1, 110, "SOUND DISTRO CHANNEL",
     {{'S', 1}, {'O', 17}, {'U', 33}, {'N', 49}, {'D', 65}, {'D', 97}, {'I', 113}, {'S', 129},
      {'T', 145}, {'R', 161}, {'O', 177}, {'C', 209}, {'H', 225}, {'A', 241}, {'N', 257},
      {'N', 273}, {'E', 289}, {'L', 305}}},
    {"Title", kLargeFontId, 60, 1, "DISTRO SITES :",
     {{'D', 60}, {'I', 76}, {'S', 92}, {'T', 108}, {'R', 124}, {'O', 140}, {'S', 172},
      {'I', 188}, {'T', 204}, {'E', 220}, {'S', 236}, {':', 268}}},
    // Codes below 32 and above 93 are skipped without moving the pen.
    {"OutOfRangeCodes", kLargeFontId, 10, 100, std::string("A\x1f^b\x80\xff" "B", 7),
     {{'A', 10}, {'B', 26}}},
    {"Empty", kMenuFontId, 5, 70, "", {}},
    {"OnlySpaces", kMenuFontId, 5, 70, "   ", {}},
};

class DrawFontTextTest : public BitmapFontTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(DrawFontTextTest, PutsEachGlyphSixteenPixelsOnAndNothingElse) {
    const TextCase& c = GetParam();
    LoadFont(c.which);
    DrawFontText(c.x, c.y, c.text);
    EXPECT_EQ(VisibleScreen(t), ExpectedScreen(c.y, c.placed));
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawFontTextTest, ::testing::ValuesIn(kTextCases));

TEST_F(BitmapFontTest, TransparentPixelsLeaveTheScreenAsItWas) {
    std::fill_n(t.machine.FrameBuffer(), 320 * 200, std::uint8_t{200});
    LoadFont(kLargeFontId);
    DrawGlyph(40, 50, 'O');
    const GlyphEntry& o = Entry('O');
    int kept = 0;
    for (int row = 0; row < o.height; ++row) {
        for (int column = 0; column < o.width; ++column) {
            const std::uint8_t value = o.pixels[row * o.width + column];
            ASSERT_EQ(t.Pixel(40 + column, 50 + row), value == 0 ? 200 : value);
            kept += value == 0;
        }
    }
    EXPECT_GT(kept, 0);
}

// A glyph that reaches past an edge of the screen shows only its visible
// part and never spills into the neighbouring row or past the frame.
TEST_F(BitmapFontTest, GlyphsOffTheEdgesWriteOnlyTheirVisiblePixels) {
    LoadFont(kLargeFontId);
    const int positions[][2] = {{-8, 10}, {310, 20}, {100, 180}, {-20, -20}, {400, 300}};
    const GlyphEntry& h = Entry('H');
    for (const auto& position : positions) {
        const int x = position[0], y = position[1];
        SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
        std::fill_n(t.machine.FrameBuffer(), kFrameBufferSize, std::uint8_t{0});
        DrawGlyph(x, y, 'H');
        for (int sy = 0; sy < 200; ++sy) {
            for (int sx = 0; sx < 320; ++sx) {
                const int column = sx - x, row = sy - y;
                const bool inside = column >= 0 && column < h.width && row >= 0 && row < h.height;
                ASSERT_EQ(t.Pixel(sx, sy), inside ? h.pixels[row * h.width + column] : 0)
                    << sx << ", " << sy;
            }
        }
        const std::uint8_t* hidden = t.machine.Video() + 64000;
        EXPECT_TRUE(std::all_of(hidden, hidden + 1536, [](std::uint8_t p) { return p == 0; }));
    }
}

// ---------------------------------------------------------------- lifecycle

TEST_F(BitmapFontTest, FreeFontReleasesEverythingAndASecondCallDoesNothing) {
    LoadFont(kLargeFontId);
    EXPECT_GT(HeapInUse(), 0u);
    FreeFont();
    EXPECT_EQ(HeapInUse(), 0u);
    EXPECT_TRUE(std::none_of(GlyphTable.begin(), GlyphTable.end(),
                             [](const GlyphEntry& e) { return e.loaded; }));
    FreeFont();
    EXPECT_EQ(HeapInUse(), 0u);
}

TEST_F(BitmapFontTest, SpaceIsRemadeForEachFontAfterFreeFont) {
    LoadFont(kLargeFontId);
    EXPECT_EQ(Entry(' ').width, 15);
    EXPECT_EQ(Entry(' ').height, 35);
    FreeFont();
    LoadFont(kMenuFontId);
    EXPECT_EQ(Entry(' ').loaded, 1);
    EXPECT_EQ(Entry(' ').width, 15);
    EXPECT_EQ(Entry(' ').height, 11);
}

// "?" is in MenuFont only: after MenuFont was freed its entry keeps a
// width but has no block, so it draws nothing and still moves the pen.
TEST_F(BitmapFontTest, AnEntryEmptiedByFreeFontDrawsNothing) {
    LoadFont(kMenuFontId);
    FreeFont();
    LoadFont(kLargeFontId);
    DrawFontText(5, 70, "?A");
    EXPECT_EQ(VisibleScreen(t), ExpectedScreen(70, {{'A', 21}}));
}

// The program never loads twice without freeing; if it happens, replaced
// entries give their blocks back and the space of the first font stays.
TEST_F(BitmapFontTest, SecondLoadWithoutFreeReplacesEntriesWithoutLeaking) {
    LoadFont(kMenuFontId);
    LoadFont(kLargeFontId);
    EXPECT_EQ(HeapInUse(), LoadedBytes());
    EXPECT_EQ(Entry('A').height, 35);
    EXPECT_EQ(Entry('?').height, 11);
    EXPECT_EQ(Entry(' ').height, 11);
    EXPECT_EQ(Entry('Y').height, 35);
}

TEST_F(BitmapFontTest, UnknownFontNumberLoadsNothing) {
    for (const int which : {0, 3, -1}) LoadFont(which);
    EXPECT_EQ(HeapInUse(), 0u);
    EXPECT_EQ(Entry(' ').loaded, 0);
}

// ------------------------------------------------------------ heap overflow

// A heap size made from the bytes LargeFont needs in all and for one glyph.
struct HeapCase {
    const char* name;
    std::size_t (*heap)(std::size_t font, std::size_t glyph);
    int exitCode;
};

void PrintTo(const HeapCase& c, std::ostream* out) { *out << c.name; }

class HeapOverflowTest : public BitmapFontTest, public ::testing::WithParamInterface<HeapCase> {
protected:
    void TearDown() override {
        SetHeapSize(kDefaultHeapSize);
        // The end of the run gave the whole heap back: forget its blocks.
        BitmapFontStartup();
    }
};

TEST_P(HeapOverflowTest, LoadFontEndsTheProgramWith203WhenABlockDoesNotFit) {
    // LargeFont takes one block for each glyph of its sheet and one for the space.
    const FontDescription sheet = ReadFontDescription(SourcePath("assets/fonts/large_font.txt"));
    const std::size_t glyph = static_cast<std::size_t>(sheet.glyphWidth) * sheet.glyphHeight;
    SetHeapSize(GetParam().heap((sheet.characters.size() + 1) * glyph, glyph));
    const RunResult result = RunProgram(t.machine, [] {
        LoadFont(kLargeFontId);
        FreeFont();
    });
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
}

const HeapCase kHeapCases[] = {
    {"WholeFont", [](std::size_t font, std::size_t) { return font; }, 0},
    {"OneByteShort", [](std::size_t font, std::size_t) { return font - 1; }, 203},
    {"LessThanOneGlyph", [](std::size_t, std::size_t glyph) { return glyph - 1; }, 203},
    {"NoHeap", [](std::size_t, std::size_t) { return std::size_t{0}; }, 203},
};

INSTANTIATE_TEST_SUITE_P(Cases, HeapOverflowTest, ::testing::ValuesIn(kHeapCases));

// -------------------------------------------------------- malformed resources

struct Record {
    int code, width, height;
    std::uint8_t fill;
};

std::vector<std::uint8_t> Resource(const std::vector<Record>& records) {
    std::vector<std::uint8_t> bytes(kFontHeaderSize, 0xEE);
    for (const Record& r : records) {
        bytes.push_back(static_cast<std::uint8_t>(r.code));
        bytes.push_back(static_cast<std::uint8_t>(r.width));
        bytes.push_back(static_cast<std::uint8_t>(r.height));
        bytes.insert(bytes.end(), static_cast<std::size_t>(r.width) * r.height, r.fill);
    }
    return bytes;
}

struct Loaded {
    char ch;
    int width, height;
    std::uint8_t fill;
};

struct MalformedCase {
    const char* name;
    std::vector<std::uint8_t> resource;
    std::vector<Loaded> loaded;  // every loaded entry, the space included
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> bytes, std::size_t cut) {
    bytes.resize(bytes.size() - cut);
    return bytes;
}

const MalformedCase kMalformedCases[] = {
    {"CodesOutsideTheTableAreSkipped",
     Resource({{31, 2, 2, 9}, {'A', 3, 2, 5}, {94, 2, 2, 9}, {255, 1, 1, 9}, {'B', 1, 1, 6}}),
     {{' ', 3, 2, 0}, {'A', 3, 2, 5}, {'B', 1, 1, 6}}},
    {"ZeroWidthOrHeightIsSkipped",
     Resource({{'A', 0, 7, 9}, {'B', 7, 0, 9}, {'C', 2, 2, 4}}),
     {{' ', 0, 0, 0}, {'C', 2, 2, 4}}},
    {"RecordRunningPastTheEndStopsTheLoad",
     Truncated(Resource({{'A', 2, 2, 5}, {'B', 4, 4, 6}, {'C', 1, 1, 7}}), 6),
     {{' ', 2, 2, 0}, {'A', 2, 2, 5}}},
    {"TruncatedRecordHeaderStopsTheLoad", Truncated(Resource({{'A', 2, 2, 5}, {'B', 1, 1, 6}}), 2),
     {{' ', 2, 2, 0}, {'A', 2, 2, 5}}},
    {"LaterRecordOfTheSameCodeWins", Resource({{'A', 4, 4, 5}, {'A', 2, 3, 8}}),
     {{' ', 2, 3, 0}, {'A', 2, 3, 8}}},
    {"SpaceHeldByTheResourceIsKept", Resource({{' ', 3, 1, 4}, {'A', 5, 5, 5}}),
     {{' ', 3, 1, 4}, {'A', 5, 5, 5}}},
    {"ShorterThanTheHeader", std::vector<std::uint8_t>(7, 'A'), {{' ', 0, 0, 0}}},
};

class MalformedFontTest : public BitmapFontTest,
                          public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedFontTest, LoadsOnlyWholeRecordsOfTableCodes) {
    const MalformedCase& c = GetParam();
    LoadFontFrom(c.resource);
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        const GlyphEntry& entry = Entry(static_cast<char>(code));
        const auto expected = std::find_if(c.loaded.begin(), c.loaded.end(),
                                           [code](const Loaded& l) { return l.ch == code; });
        if (expected == c.loaded.end()) {
            EXPECT_EQ(entry.loaded, 0) << "code " << code;
            continue;
        }
        ASSERT_EQ(entry.loaded, 1) << "code " << code;
        EXPECT_EQ(entry.width, expected->width) << "code " << code;
        EXPECT_EQ(entry.height, expected->height) << "code " << code;
        const std::size_t size = static_cast<std::size_t>(entry.width) * entry.height;
        EXPECT_EQ(std::count(entry.pixels, entry.pixels + size, expected->fill),
                  static_cast<long>(size))
            << "code " << code;
    }
    EXPECT_EQ(HeapInUse(), LoadedBytes());
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedFontTest, ::testing::ValuesIn(kMalformedCases));

}  // namespace

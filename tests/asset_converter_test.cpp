// The built-in resources and the converter that makes them from the
// editable artwork in assets/.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <sstream>

#include "app/issue_content.h"
#include "assets/resources.h"
#include "issue/assets/asset_tool.h"
#include "issue/assets/font_sheet.h"
#include "issue/assets/palette_text.h"
#include "issue/assets/title_picture.h"
#include "issue/text_contrast.h"
#include "lib/png/png_io.h"
#include "lib/png/colour_depth.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// Copies a resource span into a vector, so EXPECT_EQ can compare it with the converter's output
// and print both on failure.
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> span) {
    return {span.begin(), span.end()};
}

// Reads the file byte for byte; a file that cannot be opened gives an empty string, not an error.
std::string ReadWholeFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Replaces the file's contents; the temporary stream is flushed and closed at the end of the
// statement.
void WriteWholeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh directory that is removed again with everything in it.
class ScratchDirectory {
public:
    ScratchDirectory() {
        // The process id and a counter that only grows keep apart the directories of one run and
        // those of runs side by side.
        static int count = 0;
        path_ = fs::temp_directory_path() /
                ("newsmag_assets_test_" + std::to_string(getpid()) + "_" +
                 std::to_string(count++));
        fs::create_directories(path_);
    }
    // remove_all deletes everything created inside, so tests need no cleanup of their own. Copying
    // is deleted so that only one object removes the directory.
    ~ScratchDirectory() { fs::remove_all(path_); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // Joins a name to the directory and returns a string, the form the converter and PNG functions
    // take here. A name with slashes reaches into subdirectories.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// ---------------------------------------------------------------------------
// The resources compiled into the program.

TEST(BuiltInResources, MatchTheEditableSources) {
    // Runs the converter over the sources in assets/ and compares the result byte for byte with
    // the compiled resources, so an asset edited without regenerating the resource source fails
    // here.
    const TitleResources title = ConvertTitlePicture(SourcePath("assets/title_picture.png"));
    EXPECT_EQ(Bytes(TitlePicture), title.picture);
    EXPECT_EQ(Bytes(TitlePalette), title.palette);
    const TitleResources icon = ConvertIconPicture(SourcePath("assets/icon_picture.png"));
    EXPECT_EQ(Bytes(IconPicture), icon.picture);
    EXPECT_EQ(Bytes(IconPalette), icon.palette);
    EXPECT_EQ(Bytes(MenuPalette), ConvertPaletteText(SourcePath("assets/menu_palette.txt")));
    EXPECT_EQ(Bytes(LargeFont), ConvertFont(SourcePath("assets/fonts/large_font.txt"),
                                            SourcePath("assets/fonts/large_font.png")));
    EXPECT_EQ(Bytes(MenuFont), ConvertFont(SourcePath("assets/fonts/menu_font.txt"),
                                           SourcePath("assets/fonts/menu_font.png")));
}

// 768 is 256 entries of 3 components, the number of bytes LoadTitlePalette and LoadMenuPalette
// copy.
TEST(BuiltInResources, PalettesHoldAllTheirEntries) {
    EXPECT_EQ(TitlePalette.size(), 768u);
    EXPECT_EQ(MenuPalette.size(), 768u);
}

TEST(BuiltInResources, TitlePictureIsARecordOf164By200PaddedWithZeros) {
    // 4 header bytes plus 164 x 200 pixels make 32804, leaving 33000 - 32804 = 196 bytes of
    // padding. The header bytes 163 and 199 are the width and height minus one, as PutImage reads
    // them.
    ASSERT_EQ(TitlePicture.size(), 33000u);
    EXPECT_EQ(Bytes(TitlePicture.first(4)), (std::vector<std::uint8_t>{163, 0, 199, 0}));
    const auto padding = TitlePicture.subspan(4 + 164 * 200);
    EXPECT_EQ(padding.size(), 196u);
    EXPECT_TRUE(std::all_of(padding.begin(), padding.end(), [](auto b) { return b == 0; }));
    // The picture stands on a black screen, so its colour 0 is black too.
    EXPECT_EQ(Bytes(TitlePalette.first(3)), (std::vector<std::uint8_t>{0, 0, 0}));
}

// The title's disc, shown on a 4:3 screen where a pixel is 1.2 times as
// tall as wide, must look round: its outline is the shape met first going
// down the picture's middle column, and all that touches it.
TEST(BuiltInResources, TitleDiscIsRoundAsShownAt4To3) {
    const int width = 164, height = 200;
    // The pixels start after the 4-byte record header.
    const std::uint8_t* picture = TitlePicture.data() + 4;
    const auto lit = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && picture[y * width + x] != 0;
    };
    // Walks down column 82 to the first non-zero pixel, where the disc's outline begins.
    int top = 0;
    while (top < height && !lit(width / 2, top)) ++top;
    ASSERT_LT(top, height);
    std::vector<bool> seen(width * height);
    std::vector<std::pair<int, int>> open{{width / 2, top}};
    seen[top * width + width / 2] = true;
    int left = width, right = -1, bottom = -1;
    // Depth-first flood fill over all eight neighbours, marking a pixel as seen when it is pushed
    // so none is pushed twice. It widens the bounding box as it goes, while top stays at the first
    // pixel found.
    while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        left = std::min(left, x), right = std::max(right, x), bottom = std::max(bottom, y);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (!lit(x + dx, y + dy) || seen[(y + dy) * width + x + dx]) continue;
                seen[(y + dy) * width + x + dx] = true;
                open.push_back({x + dx, y + dy});
            }
        }
    }
    // The height is scaled by 1.2 for the display's tall pixels: a shape 120 wide and 100 tall
    // gives 120 / (100 x 1.2) = 1.0, and anything more than 5% off fails.
    const double ratio = (right - left + 1) / ((bottom - top + 1) * 1.2);
    EXPECT_GE(ratio, 0.95);
    EXPECT_LE(ratio, 1.05);
}

// The rule every issue folder is held to, and the text colours that the
// guide offers editors besides those the built-in issue draws in.
TEST(BuiltInResources, MenuTextColoursReadWellOnTheBackground) {
    // The built-in issue's texts must pass the same check as any issue folder. Then each listed
    // index must reach kTextContrast against entry 0, and a failure names the index.
    EXPECT_EQ(TextContrastProblems(MenuPalette, BuiltInIssueTexts()).size(), 0u);
    const std::uint8_t* background = &MenuPalette[0];  // entry 0: every menu's background
    for (int index : {1, 9, 15, 16, 25, 36, 49, 64, 68, 81, 100, 144, 185, 196, 201, 217, 225, 241}) {
        EXPECT_GE(ContrastRatio(&MenuPalette[3 * index], background), kTextContrast) << "index " << index;
    }
}

// ---------------------------------------------------------------------------
// Colour depth and PNG files.

TEST(ColourDepth, EverySixBitValueSurvivesAPngRoundTrip) {
    // Each of the 64 six-bit values must come back unchanged after widening to 8 bits and
    // narrowing again, so a palette saved as PNG and converted back loses nothing.
    for (int value = 0; value < 64; ++value) {
        const auto v = static_cast<std::uint8_t>(value);
        EXPECT_EQ(SixBitFromEightBit(EightBitFromSixBit(v)), v);
    }
    EXPECT_EQ(EightBitFromSixBit(63), 255);
    EXPECT_EQ(SixBitFromEightBit(255), 63);
    EXPECT_EQ(SixBitFromEightBit(0), 0);
}

TEST(PngFiles, IndexedImageRoundTrips) {
    ScratchDirectory dir;
    IndexedImage image;
    image.width = 3;
    image.height = 2;
    image.pixels = {0, 1, 2, 2, 1, 0};
    // Components that are not multiples of four check that the PNG keeps the full 8-bit values.
    image.palette = {{0, 0, 0}, {255, 128, 1}, {7, 8, 9}};
    WriteIndexedPng(dir / "image.png", image);

    const IndexedImage read = ReadIndexedPng(dir / "image.png");
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 2);
    EXPECT_EQ(read.pixels, image.pixels);
    EXPECT_EQ(read.palette, image.palette);
}

TEST(PngFiles, LowBitDepthIsExpandedToOneBytePerPixel) {
    // A 4-bit fixture of 5 x 3 pixels: its 15 indices come back one per byte, and its palette
    // keeps all 16 entries.
    const IndexedImage image = ReadIndexedPng(SourcePath("tests/fixtures/assets/four_bit.png"));
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.pixels,
              (std::vector<std::uint8_t>{0, 3, 6, 9, 12, 5, 8, 11, 14, 1, 10, 13, 0, 3, 6}));
    EXPECT_EQ(image.palette.size(), 16u);
}

// What an editor's program may save instead of a palette picture, and
// files that are no PNG, end early or are damaged: each says what to do.
TEST(PngFiles, RefusalsNameTheFile) {
    ScratchDirectory dir;
    WriteRgbPng(dir / "rgb.png", 2, 1, {1, 2, 3, 4, 5, 6});
    WriteWholeFile(dir / "text.png", "not a picture\n");
    const std::string whole = ReadWholeFile(SourcePath("tests/fixtures/assets/four_bit.png"));
    // The first half of a valid file, so reading runs out of data.
    WriteWholeFile(dir / "cut.png", whole.substr(0, whole.size() / 2));
    std::string damaged = whole;
    // find gives the start of the chunk type, and +4 would be the first data byte, so +5 flips bit
    // 4 of the second palette byte and the stored checksum no longer matches.
    damaged[damaged.find("PLTE") + 5] ^= 0x10;  // one bit of the palette's data
    WriteWholeFile(dir / "damaged.png", damaged);
    const std::string fixtures = SourcePath("tests/fixtures/assets/");
    const struct {
        std::string path;
        std::string problem;
    } cases[] = {
        {dir / "rgb.png", ": not an indexed-colour PNG (it is RGB)"},
        {fixtures + "grey.png", ": not an indexed-colour PNG (it is greyscale)"},
        {fixtures + "rgba.png", ": not an indexed-colour PNG (it is RGBA)"},
        {fixtures + "interlaced.png", ": interlaced PNGs are not supported"},
        {dir / "cut.png", ": the file ends too early: it was cut short, so save it again from your editor"},
        {dir / "damaged.png",
         ": the file is damaged (a checksum does not match in its PLTE part); save it again from your editor"},
        {dir / "missing.png", ": cannot open the file"},
        {dir / "text.png",
         ": not a PNG file (it does not start with the PNG signature); save the picture as PNG from your editor"},
    };
    // rfind(..., 0) == 0 checks only that the message starts with the path and the problem, so
    // text after it is allowed. A file read without throwing is reported by name.
    for (const auto& c : cases) {
        try {
            ReadIndexedPng(c.path);
            ADD_FAILURE() << c.path << " was accepted";
        } catch (const PngError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.path + c.problem, 0), 0u)
                << error.what();
        }
    }
}

TEST(PngFiles, PixelPastThePaletteIsRefusedAndNothingIsLeft) {
    ScratchDirectory dir;
    IndexedImage image;
    image.width = 2;
    image.height = 1;
    image.pixels = {0, 2};
    image.palette = {{0, 0, 0}, {1, 1, 1}};
    // Index 2 with only two palette entries: the writer throws and leaves no file, not even a
    // partial one.
    EXPECT_THROW(WriteIndexedPng(dir / "bad.png", image), PngError);
    EXPECT_FALSE(fs::exists(dir / "bad.png"));
}

// Both writers on what a user may name as the output: each is refused with
// the file and the reason, and nothing is left beside it.
TEST(PngFiles, AFileThatCannotBeWrittenIsRefusedWithTheReason) {
    ScratchDirectory dir;
    fs::create_directory(dir / "folder");
    // Three outputs: a file in a directory that does not exist, a directory, and a device. Each
    // one is tried with both writers.
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {dir / "missing/out.png", "cannot write the file: No such file or directory"},
        {dir / "folder", "cannot write the file: it exists and is not a regular file"},
        {"/dev/full", "cannot write the file: it exists and is not a regular file"},
    };
    const std::function<void(const std::string&)> writers[] = {
        [](const std::string& path) { WriteIndexedPng(path, {1, 1, {0}, {{1, 2, 3}}}); },
        [](const std::string& path) { WriteRgbPng(path, 1, 1, {1, 2, 3}); },
    };
    for (const auto& write : writers) {
        for (const auto& c : cases) {
            try {
                write(c.path);
                ADD_FAILURE() << c.path << " was written";
            } catch (const PngError& error) {
                EXPECT_EQ(std::string(error.what()), c.path + ": " + c.reason);
            }
            // dir / "" names the directory itself. Only "folder" may be in it, so neither writer
            // may leave a temporary or partial file next to the target.
            EXPECT_EQ(std::distance(fs::directory_iterator(dir / ""), fs::directory_iterator()), 1)
                << "left beside " << c.path;
        }
    }
}

// ---------------------------------------------------------------------------
// The converter on small inputs.

// A complete, valid set of converter inputs; a test breaks one of them.
struct ConverterInputs {
    ScratchDirectory dir;

    // Builds pictures of the sizes the converter requires (a 164 x 200 title and a 100 x 100
    // icon), a palette with all 256 indices, and two fonts of the same three glyphs, all of which
    // pass.
    ConverterInputs() {
        WritePicture("title.png", 164, 200);
        WritePicture("icon.png", 100, 100);
        std::string palette = "# test palette\n";
        for (int i = 0; i < 256; ++i) {
            palette += PaletteLine(i) + "\n";
        }
        WriteWholeFile(dir / "palette.txt", palette);
        WriteFont("large", FontText("ABC"), FontSheet(6, 8));
        WriteFont("menu", FontText("ABC"), FontSheet(6, 8));
    }

    static std::string PaletteLine(int index) {
        return std::to_string(index) + " " + std::to_string(index % 64) + " 0 63";
    }

    // Pixel (x, y) is (7x + y) mod 3 over a three-entry palette, black
    // first unless said otherwise.
    void WritePicture(const std::string& name, int width, int height, std::array<std::uint8_t, 3> first = {0, 0, 0}) {
        IndexedImage image;
        image.width = width;
        image.height = height;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Gives pixel values 0, 1 and 2 in a pattern the title test can recompute at any
                // (x, y).
                image.pixels.push_back(static_cast<std::uint8_t>((7 * x + y) % 3));
            }
        }
        // Only entry 0 varies, so a test can put a colour other than black there.
        image.palette = {first, {255, 4, 8}, {252, 253, 254}};
        WriteIndexedPng(dir / name, image);
    }

    static std::string FontText(const std::string& characters) {
        return "# glyphs of 2 x 3\nglyph-size 2 3\ncolumns 2\npixels 0-7\ncharacters " +
               characters + "\n";
    }

    // Glyphs A, B, C in 3 x 4 cells; gutters and the unused fourth cell
    // hold 200, which no font allows.
    static IndexedImage FontSheet(int width, int height) {
        IndexedImage sheet;
        sheet.width = width;
        sheet.height = height;
        sheet.pixels.assign(static_cast<std::size_t>(width * height), 200);
        sheet.palette.assign(256, {0, 0, 0});
        const std::uint8_t glyphs[3][6] = {{1, 2, 3, 4, 5, 6}, {7, 0, 1, 2, 3, 4}, {5, 5, 5, 0, 0, 0}};
        for (int g = 0; g < 3; ++g) {
            for (int i = 0; i < 6; ++i) {
                // Glyph g sits in cell column g % 2 and cell row g / 2 of 3 x 4 cells, and its
                // pixel i is at x i % 2, y i / 2 within the cell. So glyph C fills x 0..1, y 4..6
                // of a 6 x 8 sheet. The bounds test lets a smaller sheet be built without writing
                // outside it.
                const int x = g % 2 * 3 + i % 2, y = g / 2 * 4 + i / 2;
                if (x < width && y < height) {
                    sheet.pixels[static_cast<std::size_t>(y * width + x)] = glyphs[g][i];
                }
            }
        }
        return sheet;
    }

    void WriteFont(const std::string& name, const std::string& text, const IndexedImage& sheet) {
        WriteWholeFile(dir / (name + ".txt"), text);
        WriteIndexedPng(dir / (name + ".png"), sheet);
    }

    void ReplaceInFile(const std::string& name, const std::string& from, const std::string& to) {
        std::string text = ReadWholeFile(dir / name);
        const std::size_t at = text.find(from);
        // Only the first occurrence is replaced. The assertion fails the test when from is absent,
        // so a break that misses its text cannot pass silently.
        ASSERT_NE(at, std::string::npos) << from;
        WriteWholeFile(dir / name, text.replace(at, from.size(), to));
    }

    std::vector<std::string> Arguments() const {
        // Options in the form RunAssetTool takes: each font takes a text file and a sheet, and the
        // output is out.cpp in the scratch directory.
        return {"--title-picture", dir / "title.png", "--icon-picture", dir / "icon.png",
                "--menu-palette",  dir / "palette.txt",
                "--large-font",    dir / "large.txt", dir / "large.png",
                "--menu-font",     dir / "menu.txt",  dir / "menu.png",
                "--output",        dir / "out.cpp"};
    }
};

TEST(AssetConverter, FontSheetBecomesGlyphRecordsInCharacterOrder) {
    ConverterInputs inputs;
    // A 20-byte header of twelve characters and eight zeros comes first. Then there is one record
    // per character in the text file's order: the code, width 2, height 3, and six pixels row by
    // row, as FontSheet placed them.
    std::vector<std::uint8_t> expected = {'N', 'E', 'W', 'S', 'M', 'A', 'G', ' ', 'F', 'O',
                                          'N', 'T', 0,   0,   0,   0,   0,   0,   0,   0};
    for (const auto& record : std::vector<std::vector<std::uint8_t>>{
             {'A', 2, 3, 1, 2, 3, 4, 5, 6}, {'B', 2, 3, 7, 0, 1, 2, 3, 4}, {'C', 2, 3, 5, 5, 5, 0, 0, 0}}) {
        expected.insert(expected.end(), record.begin(), record.end());
    }
    EXPECT_EQ(ConvertFont(inputs.dir / "menu.txt", inputs.dir / "menu.png"), expected);
}

TEST(AssetConverter, TitlePictureBecomesARecordAndASixBitPalette) {
    ConverterInputs inputs;
    const TitleResources title = ConvertTitlePicture(inputs.dir / "title.png");
    ASSERT_EQ(title.picture.size(), 33000u);
    EXPECT_EQ(title.picture[0], 163);
    EXPECT_EQ(title.picture[2], 199);
    // Corner and interior samples must keep the (7x + y) % 3 pattern at offset 4 + y x 164 + x.
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {163, 0}, {0, 1}, {5, 199}, {163, 199}}) {
        EXPECT_EQ(title.picture[4 + y * 164 + x], (7 * x + y) % 3) << x << ", " << y;
    }
    // Past the three PLTE entries the palette is black.
    std::vector<std::uint8_t> palette(768, 0);
    // The PLTE entries (0,0,0), (255,4,8) and (252,253,254) become 0,0,0, then 63,1,2 and 62,63,63
    // on the 6-bit scale.
    const std::uint8_t used[] = {0, 0, 0, 63, 1, 2, 62, 63, 63};
    std::copy(std::begin(used), std::end(used), palette.begin());
    EXPECT_EQ(title.palette, palette);
}

TEST(AssetConverter, ValidInputsGiveTheResourceSource) {
    ConverterInputs inputs;
    std::ostringstream errors;
    ASSERT_EQ(RunAssetTool(inputs.Arguments(), errors), 0) << errors.str();
    EXPECT_EQ(errors.str(), "");
    const std::string source = ReadWholeFile(inputs.dir / "out.cpp");
    for (const char* name :
         {"TitlePicture", "TitlePalette", "IconPicture", "IconPalette", "MenuPalette", "LargeFont", "MenuFont"}) {
        // Each resource must be declared at the start of a line as a span of bytes.
        EXPECT_NE(source.find("\nstd::span<const std::uint8_t> " + std::string(name)),
                  std::string::npos)
            << name;
    }
    // No temporary file is left once the output is in place.
    EXPECT_FALSE(fs::exists(inputs.dir / "out.cpp.tmp"));
}

// One refused input: a name for the test output, a change that breaks one valid input, and the
// error line expected.
struct Refusal {
    const char* name;
    std::function<void(ConverterInputs&)> breakInput;
    std::string message;  // after the scratch directory
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class AssetConverterRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(AssetConverterRefuses, NamingTheFileAndWritingNothing) {
    ConverterInputs inputs;
    GetParam().breakInput(inputs);
    // An earlier output is written first. After a refusal it must be unchanged and no temporary
    // file may remain, so the output is replaced only on success.
    WriteWholeFile(inputs.dir / "out.cpp", "// previous build\n");

    std::ostringstream errors;
    EXPECT_EQ(RunAssetTool(inputs.Arguments(), errors), kAssetToolInputError);
    // The whole error output is one line: the file's full path, then the message.
    EXPECT_EQ(errors.str(), inputs.dir / GetParam().message + "\n");
    EXPECT_EQ(ReadWholeFile(inputs.dir / "out.cpp"), "// previous build\n");
    EXPECT_FALSE(fs::exists(inputs.dir / "out.cpp.tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    BadInputs, AssetConverterRefuses,
    testing::Values(
        Refusal{"TitleOfTheWrongSize", [](auto& in) { in.WritePicture("title.png", 164, 199); },
                "title.png: picture is 164 x 199 pixels, expected 164 x 200"},
        Refusal{"TitleWithoutBlackAtEntryZero", [](auto& in) { in.WritePicture("title.png", 164, 200, {255, 255, 0}); },
                "title.png: palette entry 0 is (255, 255, 0), but the screen around the picture shows entry 0 and "
                "must stay black: put black at entry 0 (your editor may have reordered the palette)"},
        Refusal{"IconOfTheWrongSize", [](auto& in) { in.WritePicture("icon.png", 164, 200); },
                "icon.png: picture is 164 x 200 pixels, expected 100 x 100"},
        Refusal{"TitleNotIndexed",
                [](auto& in) {
                    // An RGB file of the right size, so only the colour type can be refused.
                    WriteRgbPng(in.dir / "title.png", 164, 200,
                                std::vector<std::uint8_t>(3 * 164 * 200, 9));
                },
                "title.png: not an indexed-colour PNG (it is RGB)"},
        Refusal{"PaletteIndexMissing",
                [](auto& in) {
                    // Deleting index 17's whole line leaves 255 indices.
                    in.ReplaceInFile("palette.txt", ConverterInputs::PaletteLine(17) + "\n", "");
                },
                "palette.txt: index 17 is missing"},
        Refusal{"PaletteIndexTwice",
                [](auto& in) { in.ReplaceInFile("palette.txt", "9 9 0 63", "5 9 0 63"); },
                "palette.txt:11: index 5 is already defined on line 7"},
        Refusal{"PaletteComponentAbove63",
                [](auto& in) { in.ReplaceInFile("palette.txt", "3 3 0 63", "3 3 0 64"); },
                "palette.txt:5: colour component '64' is not a number from 0 to 63"},
        Refusal{"PaletteLineTooShort",
                [](auto& in) { in.ReplaceInFile("palette.txt", "3 3 0 63", "3 3 0"); },
                "palette.txt:5: the line needs INDEX RED GREEN BLUE, an index and three numbers 0 to 63 (such as "
                "25 16 5 12), and has 3 words"},
        Refusal{"PaletteColourInHex",
                [](auto& in) { in.ReplaceInFile("palette.txt", "3 3 0 63", "3 #3F1432"); },
                "palette.txt:5: the line needs INDEX RED GREEN BLUE, an index and three numbers 0 to 63 (such as "
                "25 16 5 12), and has 1 word; a #hex colour is not accepted ('#' starts a comment)"},
        Refusal{"FontPixelNotAllowed",
                [](auto& in) {
                    IndexedImage sheet = ConverterInputs::FontSheet(6, 8);
                    // Offset 2 x 6 + 4 is x 4, y 2 of the sheet: cell column 1, which holds glyph
                    // B, at x 1 within the cell.
                    sheet.pixels[2 * 6 + 4] = 9;  // glyph B, x 1, y 2
                    in.WriteFont("menu", ConverterInputs::FontText("ABC"), sheet);
                },
                "menu.png: glyph 'B' pixel (1, 2) has value 9, allowed 0-7"},
        Refusal{"FontSheetOfTheWrongSize",
                [](auto& in) {
                    in.WriteFont("large", ConverterInputs::FontText("ABC"),
                                 ConverterInputs::FontSheet(7, 8));
                },
                "large.png: sheet is 7 x 8 pixels, expected 6 x 8 (3 glyphs of 2 x 3 in rows of 2)"},
        Refusal{"FontCharactersNotAscending",
                [](auto& in) { in.ReplaceInFile("menu.txt", "ABC", "BAC"); },
                "menu.txt:5: characters must be in ascending code order: 'A' comes after 'B'"},
        Refusal{"FontCharacterTwice",
                [](auto& in) { in.ReplaceInFile("menu.txt", "ABC", "ABB"); },
                "menu.txt:5: character 'B' is listed twice"},
        Refusal{"FontCharacterPastTheGlyphTable",
                [](auto& in) { in.ReplaceInFile("menu.txt", "ABC", "AB^"); },
                "menu.txt:5: character code 94 is outside 33..93 ('!' to ']')"},
        Refusal{"FontGlyphSizeZero",
                [](auto& in) { in.ReplaceInFile("large.txt", "glyph-size 2 3", "glyph-size 0 3"); },
                "large.txt:2: '0' is not a number from 1 to 255"},
        // Every check but the program's heap passes: it would end with
        // exit code 203 when the font is first drawn.
        Refusal{"FontLargerThanTheProgramsHeap",
                [](auto& in) {
                    // The sheet is 2 x 256 by 3 x 256 pixels, the size that six 255 x 255 glyphs
                    // in rows of two need with a one-pixel gutter, so the sheet's size is not what
                    // is refused.
                    in.WriteFont("menu", ConverterInputs::FontText("ABCDEF"), ConverterInputs::FontSheet(512, 768));
                    in.ReplaceInFile("menu.txt", "glyph-size 2 3", "glyph-size 255 255");
                },
                "menu.txt:2: 6 glyphs of 255 x 255 and the space the program adds take 455175 bytes; "
                "the program's font heap holds 409600"},
        Refusal{"FontSettingMissing",
                [](auto& in) { in.ReplaceInFile("large.txt", "columns 2\n", ""); },
                "large.txt: the 'columns' line is missing"},
        Refusal{"FontSettingUnknown",
                [](auto& in) { in.ReplaceInFile("menu.txt", "columns 2", "colour 2"); },
                "menu.txt:3: unknown setting 'colour' (expected glyph-size, columns, pixels or "
                "characters)"}));

TEST(AssetConverter, BadCommandLinesGiveTheUsage) {
    ConverterInputs inputs;
    std::vector<std::string> full = inputs.Arguments();
    const std::vector<std::vector<std::string>> cases = {
        {},
        {full.begin(), full.end() - 2},                              // no --output
        {full.begin(), full.end() - 1},                              // --output without a file
        [&] { auto a = full; a.push_back("--extra"); return a; }(),  // unknown option
        [&] { auto a = full; a.insert(a.end(), {"--output", "x.cpp"}); return a; }(),  // twice
    };
    for (const auto& arguments : cases) {
        std::ostringstream errors;
        // Each case must return the usage code and print the usage text; the argument count
        // identifies a failing case.
        EXPECT_EQ(RunAssetTool(arguments, errors), kAssetToolUsageError) << arguments.size();
        EXPECT_NE(errors.str().find("usage: newsmag-assets"), std::string::npos);
    }
    // None of the bad command lines may create the output.
    EXPECT_FALSE(fs::exists(inputs.dir / "out.cpp"));
}

}  // namespace

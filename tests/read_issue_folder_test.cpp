// Reading an issue folder at start-up: the built-in issue written out reads
// back as itself, a changed copy shows its changes, and a faulty folder is
// refused with the build's own messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/layout.h"
#include "app/magazine_map.h"
#include "issue/assets/font_sheet.h"
#include "issue/pages/page_compiler.h"
#include "issue/read_issue_folder.h"
#include "issue/write_issue.h"
#include "lib/png/png_io.h"
#include "tests/page_files.h"
#include "tests/test_support.h"
#include "text/grid_font.h"

namespace {

namespace fs = std::filesystem;

// A scratch copy of the built-in issue, to change.
class IssueFolder : public testing::Test {
public:
    IssueFolder() { EXPECT_EQ(WriteIssueFolder(folder_, BuiltInIssueFiles), ""); }
    ~IssueFolder() override { UseBuiltInIssue(); }

    std::string Path(const std::string& file) const { return folder_ + "/" + file; }

    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = FileText(folder_ + "/" + file);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << ": " << from;
        std::ofstream(folder_ + "/" + file, std::ios::binary) << text.replace(at, from.size(), to);
    }

protected:
    const ScratchFolder scratch_;
    const std::string folder_ = scratch_ / "issue";
};

const std::string kToAnItem = "snap title\nkey Enter\nsnap main\nclick 100 75\nsnap item\n";

TEST_F(IssueFolder, TheBuiltInIssueWrittenOutReadsBackAsItself) {
    const ReplayResult builtIn = RunMagazine(kToAnItem);
    std::vector<std::string> problems;
    const std::unique_ptr<LoadedIssue> issue = ReadIssueFolder(folder_, problems);
    ASSERT_NE(issue, nullptr);
    EXPECT_EQ(problems, std::vector<std::string>{});
    UseIssue(*issue);
    const ReplayResult read = RunMagazine(kToAnItem);
    ASSERT_EQ(read.snapshots.size(), builtIn.snapshots.size());
    for (std::size_t i = 0; i < read.snapshots.size(); ++i) {
        EXPECT_EQ(read.snapshots[i].frameBuffer, builtIn.snapshots[i].frameBuffer) << read.snapshots[i].name;
        EXPECT_EQ(read.snapshots[i].dac, builtIn.snapshots[i].dac) << read.snapshots[i].name;
    }
}

TEST_F(IssueFolder, AChangedCopyShowsItsDateAndPalette) {
    const Snapshot builtIn = SnapshotNamed(RunMagazine(kToAnItem), "main");
    Edit("pages/main_menu.txt", "|12 AUGUST 1995", "|1 MARCH 1996");
    Edit("assets/menu_palette.txt", "  0 11  1 11", "  0 12  1 11");
    std::vector<std::string> problems;
    const std::unique_ptr<LoadedIssue> issue = ReadIssueFolder(folder_, problems);
    ASSERT_NE(issue, nullptr) << testing::PrintToString(problems);
    UseIssue(*issue);
    const Snapshot read = SnapshotNamed(RunMagazine(kToAnItem), "main");

    for (std::size_t i = 0; i < 768; ++i) EXPECT_EQ(read.dac[i], i == 0 ? 12 : builtIn.dac[i]) << i;
    TestMachine blank;
    const GridSlot& slot = kIssueDateSlot;
    DrawGridText(slot.row, slot.column, slot.colour, 0, "1 MARCH 1996");
    for (int i = 0; i < 64000; ++i) {
        const int x = i % 320, y = i / 320;
        const bool inSlot = y >= (slot.row - 1) * kGridCellHeight && x < slot.length * kGridCellWidth;
        ASSERT_EQ(read.frameBuffer[i], inSlot ? blank.Pixel(x, y) : builtIn.frameBuffer[i]) << x << "," << y;
    }
}

struct Fault {
    const char* name;
    void (*make)(IssueFolder& test);  // through Edit or the file system
    const char* file;                 // the first problem's place, in the folder
};

class FaultyFolder : public IssueFolder, public testing::WithParamInterface<Fault> {};

const Fault kFaults[] = {
    {"a row out of range", [](IssueFolder& t) { t.Edit("pages/members.txt", " 7  1   1 |Kestrel", "27  1   1 |Kestrel"); },
     "pages/members.txt:9: "},
    {"a page file missing", [](IssueFolder& t) { fs::remove(t.Path("pages/members.txt")); },
     "pages/catalogue.txt:30: the item 'MEMBERS' opens MembersPages, which no page file declares"},
    {"a palette component out of range",
     [](IssueFolder& t) { t.Edit("assets/menu_palette.txt", "  0 11  1 11", "  0 99  1 11"); },
     "assets/menu_palette.txt:12: "},
    // The page files are checked against the issue's own fonts.
    {"a font without a letter its labels use",
     [](IssueFolder& t) { t.Edit("assets/fonts/menu_font.txt", "PQRSTUV", "PQRTUV"); },
     "pages/catalogue.txt:24: the menu font has no 'S'"},
    // What an image editor does when it sorts the palette: the picture looks
    // the same, but the screen around it would turn yellow.
    {"the title picture's palette reordered",
     [](IssueFolder& t) {
         const std::string path = t.Path("assets/title_picture.png");
         IndexedImage picture = ReadIndexedPng(path);
         // Black and entry 1, a light yellow, change places.
         std::swap(picture.palette[0], picture.palette[1]);
         for (std::uint8_t& pixel : picture.pixels) pixel = pixel < 2 ? 1 - pixel : pixel;
         fs::remove(path);
         WriteIndexedPng(path, picture);
     },
     "assets/title_picture.png: palette entry 0 is (255, 243, 121), but the screen around the picture"},
    {"a font sheet missing", [](IssueFolder& t) { fs::remove(t.Path("assets/fonts/menu_font.png")); },
     "assets/fonts/menu_font.png: "},
    {"no pages folder", [](IssueFolder& t) { fs::remove_all(t.Path("pages")); },
     "pages: cannot list the folder: No such file or directory"},
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

TEST_P(FaultyFolder, IsRefusedNamingTheFileAndLine) {
    GetParam().make(*this);
    std::vector<std::string> problems;
    EXPECT_EQ(ReadIssueFolder(folder_, problems), nullptr);
    ASSERT_FALSE(problems.empty());
    EXPECT_TRUE(problems.front().starts_with(Path(GetParam().file))) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultyFolder, testing::ValuesIn(kFaults));

// The pages are checked against the folder's own fonts, never the ones in
// use: with an issue in use whose menu font lacks the 'S' that the labels
// use, a folder whose font has it is still sound.
TEST_F(IssueFolder, ChecksThePagesAgainstItsOwnFontsNotTheOnesInUse) {
    std::string description = FileText(Path("assets/fonts/menu_font.txt"));
    description.replace(description.find("PQRSTUV"), 7, "PQRTUV");
    IssueArt art = BuiltInIssueArt();
    art.menuFont = FontFromSheet(FontDescriptionFromText("menu_font.txt", description), "menu_font.png",
                                 FileText(Path("assets/fonts/menu_font.png")));
    const LoadedIssue inUse(BuiltInIssueTexts(), std::move(art));
    UseIssue(inUse);
    std::vector<std::string> problems;
    EXPECT_NE(ReadIssueFolder(folder_, problems), nullptr);
    EXPECT_EQ(problems, std::vector<std::string>{});
    UseBuiltInIssue();
}

struct Replacement {
    std::string file, from, to;
};

// Text the palette would make unreadable is refused at the palette's line
// of the entry it draws in, with what draws there and the fix.
TEST(FolderTextContrast, RefusesTextThatCannotBeRead) {
    const std::string fix = "; text needs 4.5:1 to be read: make one lighter or the other darker (text in it: ";
    const struct {
        const char* what;
        std::vector<Replacement> edits;
        std::string problem;  // one of them, after the folder's path
    } cases[] = {
        {"a grey background and text in the old background's purple",
         {{"assets/menu_palette.txt", "  0 11  1 11", "  0 20 20 20"},
          {"assets/menu_palette.txt", " 25 30 58 30", " 25 11  1 11"}},
         "/assets/menu_palette.txt:38: entry 25 (11 1 11) is text on entry 0 (20 20 20), the background of "
         "every menu and page, at a contrast of 2.2:1" + fix + "colour code 5 on screen 1 of MembersPages and 2 more)"},
        {"page text in a colour code that draws in the background's entry",
         {{"pages/members.txt", "11  1   5 |Vortigan", "11  1  16 |Vortigan"}},
         "/assets/menu_palette.txt:12: entry 0 (11 1 11) is text on entry 0 (11 1 11), the background of every "
         "menu and page, at a contrast of 1.0:1" + fix + "colour code 16 on screen 1 of MembersPages)"},
        {"a lit button like an unlit one",
         {{"assets/menu_palette.txt", "100 63 63 48", "100 44 32 20"}},
         "/assets/menu_palette.txt:114: entry 100 (44 32 20), a button under the pointer, stands out from entry "
         "144 (44 32 20), the buttons' own colour, at 1.0:1; it needs 3.0:1 to show where the pointer is: make one "
         "lighter or the other darker"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchFolder scratch;
        const std::string folder = scratch / "issue";
        ASSERT_EQ(WriteIssueFolder(folder, BuiltInIssueFiles), "");
        for (const Replacement& edit : c.edits) {
            const std::string path = folder + "/" + edit.file;
            std::string text = FileText(path);
            const std::size_t at = text.find(edit.from);
            ASSERT_NE(at, std::string::npos) << edit.from;
            std::ofstream(path, std::ios::binary) << text.replace(at, edit.from.size(), edit.to);
        }
        std::vector<std::string> problems;
        EXPECT_EQ(ReadIssueFolder(folder, problems), nullptr);
        EXPECT_NE(std::find(problems.begin(), problems.end(), folder + c.problem), problems.end())
            << testing::PrintToString(problems);
    }
}

// Names from outside reach no terminal raw: a file's or a menu's name with
// control bytes is quoted, its escapes shown, in every message.
TEST_F(IssueFolder, QuotesNamesFromOutsideInEveryMessage) {
    const struct {
        const char* what;
        std::string file;   // a page file to add with a broken first line, or none
        std::string menu;   // the INFOS menu's new name, or none
        std::string shown;  // in one of the messages, after the folder's path when it starts with /
    } cases[] = {
        {"a page file that clears the screen", "\x1b[2J.txt", "", "/pages/\\x1b[2J.txt':1: "},
        {"a page file that forges a line", "a\nb.txt:1: ok.txt", "", "/pages/a\\nb.txt:1: ok.txt':1: "},
        {"a clipboard write", "\x1b]52;c;aGk=\x07.txt", "", "/pages/\\x1b]52;c;aGk=\\x07.txt':1: "},
        {"a menu that clears the screen", "", "\x1b[2J", "the catalogue has main, '\\x1b[2J', distro, releases"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchFolder scratch;
        const std::string folder = scratch / "issue";
        ASSERT_EQ(WriteIssueFolder(folder, BuiltInIssueFiles), "");
        if (!c.file.empty()) std::ofstream(folder + "/pages/" + c.file) << "sequins\n";
        if (!c.menu.empty()) {
            std::string catalogue = FileText(folder + "/pages/catalogue.txt");
            const std::string from = "menu infos next";
            catalogue.replace(catalogue.find(from), from.size(), "menu " + c.menu + " next");
            std::ofstream(folder + "/pages/catalogue.txt") << catalogue;
        }
        std::vector<std::string> problems;
        EXPECT_EQ(ReadIssueFolder(folder, problems), nullptr);
        bool shown = false;
        for (const std::string& problem : problems) {
            EXPECT_TRUE(std::none_of(problem.begin(), problem.end(), [](char ch) {
                return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F;
            })) << problem;
            const std::string wanted = c.shown.starts_with('/') ? "'" + folder + c.shown : c.shown;
            shown = shown || problem.find(wanted) != std::string::npos;
        }
        EXPECT_TRUE(shown) << testing::PrintToString(problems);
    }
}

// The page files' problems are the page compiler's, word for word.
TEST_F(IssueFolder, SaysWhatTheBuildSays) {
    Edit("pages/members.txt", " 7  1   1 |Kestrel", " 7  1   1 |Kestrel ~ $");
    Edit("pages/bbs.txt", "sequence", "sequense");
    std::vector<PageFile> files;
    for (const auto& entry : fs::directory_iterator(folder_ + "/pages")) {
        files.push_back({entry.path().string(), FileText(entry.path())});
    }
    std::sort(files.begin(), files.end(), [](const PageFile& a, const PageFile& b) { return a.name < b.name; });
    std::vector<PageProblem> build;
    EXPECT_EQ(CompilePages(files, BuiltInFonts(), build), std::nullopt);
    std::vector<std::string> expected;
    for (const PageProblem& problem : build) {
        expected.push_back(problem.file.empty() ? folder_ + "/pages: " + problem.message : FormatProblem(problem));
    }
    std::vector<std::string> problems;
    EXPECT_EQ(ReadIssueFolder(folder_, problems), nullptr);
    EXPECT_EQ(problems, expected);
    EXPECT_GE(problems.size(), 2u);
}

// The fenced blocks of a guide, each without the indentation of its fence.
std::vector<std::string> GuideBlocks(const std::string& guide) {
    std::vector<std::string> blocks;
    std::istringstream lines(FileText(SourcePath(guide)));
    std::optional<std::size_t> indent;  // set inside a block
    for (std::string line; std::getline(lines, line);) {
        const std::size_t text = line.find_first_not_of(' ');
        if (text != std::string::npos && line.compare(text, 3, "```") == 0) {
            if (!indent) blocks.emplace_back();
            indent = indent ? std::nullopt : std::optional(text);
        } else if (indent) {
            blocks.back() += (line.size() > *indent ? line.substr(*indent) : "") + "\n";
        }
    }
    return blocks;
}

// The page guide's recipe for a new menu item: its catalogue line and its
// template page file, added to a copy of the built-in issue as the guide
// says, are taken, and the item's screens are where the guide says.
TEST_F(IssueFolder, TakesTheGuidesNewMenuItemAndItsTemplatePage) {
    std::string item, page;
    for (const std::string& block : GuideBlocks("app/pages/README.md")) {
        if (block.starts_with("item 1 130 ")) item = block;
        if (block.find("\nsequence MailOrderPages\n") != std::string::npos) page = block;
    }
    ASSERT_FALSE(item.empty());
    ASSERT_FALSE(page.empty());
    Edit("pages/catalogue.txt", "|SOUND DISTRO CHANNEL\n", "|SOUND DISTRO CHANNEL\n" + item);
    std::ofstream(Path("pages/mail_order.txt"), std::ios::binary) << page;

    std::vector<std::string> problems;
    const std::unique_ptr<LoadedIssue> issue = ReadIssueFolder(folder_, problems);
    EXPECT_EQ(problems, std::vector<std::string>{});
    ASSERT_NE(issue, nullptr);
    UseIssue(*issue);
    const MagazineMap map = MapOfIssueInUse();
    for (const char* path : {"distro-sites/mail-order/1", "distro-sites/mail-order/2"}) {
        EXPECT_TRUE(std::any_of(map.stops.begin(), map.stops.end(), [path](const Stop& stop) { return stop.path == path; }))
            << path;
    }
}

}  // namespace

// An issue folder's tunes: music/playlist.txt and the modules it names,
// read with their modules, refused with the file (and line) that is wrong,
// and a folder without music/ silent.
#include "issue/issue_music.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "issue/read_issue_folder.h"
#include "lib/music/module_check.h"
#include "tests/test_module.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

// Binary mode writes the bytes exactly as given, with no newline translation. The stream is a
// temporary, so the file is closed before Write returns and can be read at once.
void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The constructor writes a good music/ folder for each test, so a test only rewrites or spoils the
// part it checks.
class IssueMusicTest : public testing::Test {
protected:
    IssueMusicTest() { WriteGoodMusic(); }

    // Two tunes, the second a module of its own.
    void WriteGoodMusic() {
        // Removing first lets the refusal loop call this again after a case has turned music/ into
        // a file, a link or a changed module; create_directories then rebuilds the folder.
        fs::remove_all(Music());
        fs::create_directories(Music());
        Write(Music() / "a.mod", TestModule(1, "alpha"));
        Write(Music() / "b.mod", TestModule(2, "beta"));
        // Each line is FILE | TIMES | TITLE | COMPOSER. The comment line and the blank line are
        // skipped, yet they still count as lines one and two when a problem names its line.
        Write(Music() / "playlist.txt", "# the tunes\na.mod | 2 | Alpha | Kestrel\n\nb.mod | 1 | Beta | K. Vale\n");
    }
    fs::path Music() const { return scratch_.Path() / "music"; }
    std::string Folder() const { return scratch_.Path().string(); }

    // Every path the tests use is built under this folder, which lives as long as the fixture.
    const ScratchFolder scratch_;
};

TEST_F(IssueMusicTest, ReadsTheTunesWithTheirModulesInThePlaylistsOrder) {
    // a.mod is named twice. The test expects three tunes, the third sharing the first's module
    // bytes, while IssueMusicFiles lists a.mod only once, in first-named order after the playlist.
    Write(Music() / "playlist.txt", "a.mod | 2 | Alpha | Kestrel\nb.mod | 1 | Beta | K. Vale\na.mod | 1 | Alpha again | Kestrel\n");
    std::vector<std::string> problems;
    FolderBudget budget = IssueFolderBudget();
    const std::vector<Tune> tunes = ReadIssueMusic(Folder(), problems, budget);
    // Comparing with an empty vector, rather than checking empty(), prints the unexpected problems
    // when the test fails.
    EXPECT_EQ(problems, std::vector<std::string>{});
    ASSERT_EQ(tunes.size(), 3u);
    EXPECT_EQ(tunes[0].title, "Alpha");
    EXPECT_EQ(tunes[0].times, 2);
    EXPECT_EQ(tunes[0].module, TestModule(1, "alpha"));
    EXPECT_EQ(tunes[1].composer, "K. Vale");
    EXPECT_EQ(tunes[1].module, TestModule(2, "beta"));
    EXPECT_EQ(tunes[2].module, tunes[0].module);
    // The files a reader that cannot list folders fetches, each once.
    EXPECT_EQ(IssueMusicFiles(Folder()), (std::vector<std::string>{"music/playlist.txt", "music/a.mod", "music/b.mod"}));
}

// A missing music/ folder is no error: no tunes, no messages and nothing to fetch.
TEST_F(IssueMusicTest, AFolderWithoutMusicIsSilent) {
    fs::remove_all(Music());
    std::vector<std::string> problems;
    FolderBudget budget = IssueFolderBudget();
    EXPECT_TRUE(ReadIssueMusic(Folder(), problems, budget).empty());
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(IssueMusicFiles(Folder()).empty());
    // An empty playlist too.
    fs::create_directories(Music());
    Write(Music() / "playlist.txt", "# no tunes yet\n");
    // problems and budget are reused from the first read, so problems must still be empty after
    // both reads.
    EXPECT_TRUE(ReadIssueMusic(Folder(), problems, budget).empty());
    EXPECT_TRUE(problems.empty());
}

// Each case writes a good folder, spoils one thing, and expects no tunes and exactly one problem.
// That problem is the scratch folder's path joined with the case's relative text.
TEST_F(IssueMusicTest, RefusesWhatIsWrongNamingTheFileAndLine) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& music)> spoil;
        std::string problem;  // after the folder's path and "/"
    };
    const Case cases[] = {
        {"no playlist", [](const fs::path& music) { fs::remove(music / "playlist.txt"); },
         "music/playlist.txt: cannot open the file: No such file or directory"},
        {"a bad line", [](const fs::path& music) { Write(music / "playlist.txt", "# x\n\na.mod | 0 | A | K\n"); },
         "music/playlist.txt:3: TIMES '0' is no number from 1 to 99"},
        {"a tune's file missing", [](const fs::path& music) { fs::remove(music / "b.mod"); },
         "music/b.mod: cannot open the file: No such file or directory"},
        {"an empty module named twice", [](const fs::path& music) {
             // The empty b.mod is named on lines one and three, yet only one problem is expected:
             // the file is reported once.
             Write(music / "b.mod", "");
             Write(music / "playlist.txt", "b.mod | 1 | Beta | K. Vale\na.mod | 1 | Alpha | Kestrel\nb.mod | 2 | Beta | K. Vale\n");
         },
         "music/b.mod: an empty file, not a module"},
        {"a truncated module", [](const fs::path& music) { Write(music / "b.mod", TestModule().substr(0, 1200)); },
         "music/b.mod: a damaged or truncated module: the player cannot read it whole"},
        {"no module at all", [](const fs::path& music) { Write(music / "b.mod", std::string(3000, 'x')); },
         "music/b.mod: not a module the player reads (MOD, S3M, XM, IT, MTM and the other formats of libxmp)"},
        {"a module too large", [](const fs::path& music) { Write(music / "b.mod", std::string(kModuleSizeLimit + 1, 'x')); },
         "music/b.mod: cannot read the file: it is larger than 8 MiB, the limit"},
        {"a folder for a module", [](const fs::path& music) {
             // A directory under the module's name makes reading fail with the system's own text
             // for a directory.
             fs::remove(music / "b.mod");
             fs::create_directory(music / "b.mod");
         },
         "music/b.mod: cannot read the file: Is a directory"},
        {"music no folder", [](const fs::path& music) {
             // The folder is removed first so that a plain file can take its name.
             fs::remove_all(music);
             Write(music, "x");
         },
         "music: not a folder; music/ holds the issue's tunes"},
        {"music a link to a folder", [](const fs::path& music) {
             // The tunes stay readable through the link, so only the link itself can be refused.
             // The loop clears elsewhere before each case so that this rename can succeed again.
             fs::rename(music, music.parent_path() / "elsewhere");
             fs::create_directory_symlink(music.parent_path() / "elsewhere", music);
         },
         "music: it is a symbolic link, not a folder of the issue's own"},
        {"a module a link", [](const fs::path& music) {
             fs::remove(music / "b.mod");
             // b.mod becomes a link to the good a.mod, so its content would pass and only the link
             // is refused.
             fs::create_symlink(music / "a.mod", music / "b.mod");
         },
         "music/b.mod: cannot open the file: it is a symbolic link, not a regular file"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // A link case leaves the real folder behind as elsewhere, while WriteGoodMusic's
        // remove_all only removes the link named music.
        fs::remove_all(scratch_.Path() / "elsewhere");
        WriteGoodMusic();
        each.spoil(Music());
        std::vector<std::string> problems;
        // A fresh budget for each case, so sizes read in one case do not count against the next.
        FolderBudget budget = IssueFolderBudget();
        EXPECT_TRUE(ReadIssueMusic(Folder(), problems, budget).empty());
        EXPECT_EQ(problems, std::vector<std::string>{(scratch_.Path() / each.problem).string()});
    }
}

// A name from the playlist that is no plain text reaches no message raw.
TEST_F(IssueMusicTest, ANameThatIsNoPlainTextIsQuotedInItsMessage) {
    // The name holds a byte outside plain ASCII and no such file exists. The expected message
    // quotes the whole path and writes that byte as the escape text \xe9 instead of the raw byte.
    Write(Music() / "playlist.txt", "caf\xe9.mod | 1 | Cafe | Kestrel\n");
    std::vector<std::string> problems;
    FolderBudget budget = IssueFolderBudget();
    EXPECT_TRUE(ReadIssueMusic(Folder(), problems, budget).empty());
    EXPECT_EQ(problems, std::vector<std::string>{"'" + (Music() / "caf\\xe9.mod").string() +
                                                 "': cannot open the file: No such file or directory"});
}

// Each module is 7 MiB, under the 8 MiB limit for one module. Four together come to 28 MiB plus
// the playlist, and the fifth takes the total past 32 MiB, so big4.mod is the file refused.
TEST_F(IssueMusicTest, TheModulesCountInTheFoldersBudget) {
    // Five modules of 7 MiB each: each fits, together they do not.
    std::string playlist;
    std::string large = TestModule();
    // 7u << 20 is 7 × 1,048,576 = 7,340,032 bytes. Zero padding keeps the module's own bytes at
    // the front, so the size, not the format, is what gets refused.
    large.resize(7u << 20, '\0');
    for (int i = 0; i < 5; ++i) {
        const std::string name = "big" + std::to_string(i) + ".mod";
        Write(Music() / name, large);
        playlist += name + " | 1 | Big | Kestrel\n";
    }
    Write(Music() / "playlist.txt", playlist);
    std::vector<std::string> problems;
    FolderBudget budget = IssueFolderBudget();
    // One refused module leaves the whole playlist unread: no tunes at all and exactly one
    // problem.
    EXPECT_TRUE(ReadIssueMusic(Folder(), problems, budget).empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], (Music() / "big4.mod").string() +
                               ": cannot read the file: the folder's files come to more than 32 MiB, the limit");
}

}  // namespace

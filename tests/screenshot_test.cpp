/*
 * Exercises the screenshot helpers on real folders under the system temporary directory.
 * ScreenshotFolder picks where pictures go from a chosen folder and an environment lookup.
 * NextScreenshotNumber and SaveScreenshotFile pick a newsmag_NNNN.png name, and SaveScreenshot
 * writes RGB data under it or throws ScreenshotError. The lookup is passed as a function, so the
 * folder cases feed FakeEnv from the fakeEnvironment map instead of the process environment. Each
 * test owns a TempFolder, and Failure turns a thrown ScreenshotError into its message so messages
 * compare as strings.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "backends/host/screenshot.h"

namespace {

namespace fs = std::filesystem;

// A fresh, empty folder for one test, removed after it.
class TempFolder {
public:
    // The name joins the test's name and the process id, so different tests and concurrent runs
    // get different folders. Anything left under the same name by an earlier run is removed first.
    TempFolder() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                (std::string("newsmag_screenshot_") + test->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    // Copies are refused, so two objects can never both remove the folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Lets a TempFolder be bound wherever a path reference is expected, as in const fs::path& home
    // = scratch.
    operator const fs::path&() const { return path_; }

private:
    fs::path path_;
};

// Creates the file, or overwrites it, with a single byte.
void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

// The environment FakeEnv reads. Each case replaces it whole before calling ScreenshotFolder.
std::map<std::string, std::string> fakeEnvironment;

// Returns null for an unset name, as getenv does. The pointer stays valid only until
// fakeEnvironment is next replaced.
const char* FakeEnv(const char* name) {
    const auto found = fakeEnvironment.find(name);
    return found != fakeEnvironment.end() ? found->second.c_str() : nullptr;
}

// The default .config file names $HOME/Bilder, and the one under elsewhere names Fotos by full
// path. The cases expect, in order: a chosen folder as given; then XDG_PICTURES_DIR; then the
// config file under XDG_CONFIG_HOME or ~/.config; then ~/Pictures if it exists; and "." when the
// named folder is missing, equals home, or nothing is set.
TEST(Screenshot, FolderIsTheChosenOneThenThePicturesFolderThenTheWorkingFolder) {
    const TempFolder scratch;
    const fs::path& home = scratch;
    const std::string h = home.string();
    for (const char* folder : {"Pictures", "Bilder", "Fotos", ".config", "elsewhere"}) {
        fs::create_directories(home / folder);
    }
    std::ofstream(home / ".config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                   << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                   << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    std::ofstream(home / "elsewhere/user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << h << "/Fotos\"\n";
    struct Case {
        std::string chosen;
        std::map<std::string, std::string> env;
        fs::path expected;
    };
    const Case cases[] = {
        {"/somewhere/else", {{"HOME", h}, {"XDG_PICTURES_DIR", h + "/Pictures"}}, "/somewhere/else"},
        {"", {{"HOME", h}, {"XDG_PICTURES_DIR", h + "/Pictures"}}, home / "Pictures"},
        {"", {{"HOME", h}}, home / "Bilder"},
        {"", {{"HOME", h}, {"XDG_CONFIG_HOME", h + "/elsewhere"}}, home / "Fotos"},
        // No pictures folder named: ~/Pictures when it is there.
        {"", {{"HOME", h}, {"XDG_CONFIG_HOME", h + "/Missing"}}, home / "Pictures"},
        // Missing, or the home folder itself (XDG's "none"): the working
        // folder; nothing is created.
        {"", {{"HOME", h}, {"XDG_PICTURES_DIR", h + "/Missing"}}, "."},
        {"", {{"HOME", h}, {"XDG_PICTURES_DIR", h}}, "."},
        {"", {{"HOME", h + "/elsewhere"}, {"XDG_CONFIG_HOME", h + "/Missing"}}, "."},
        {"", {}, "."},
    };
    for (const Case& c : cases) {
        fakeEnvironment = c.env;
        EXPECT_EQ(ScreenshotFolder(c.chosen, FakeEnv), c.expected) << "expected " << c.expected;
    }
    // Looking up a missing folder must not create it.
    EXPECT_FALSE(fs::exists(home / "Missing"));
    EXPECT_FALSE(fs::exists(home / "elsewhere/Pictures"));
}

// An empty folder gives 1. Only newsmag_<digits>.png names count, so the x, .txt, other_ and
// empty-number names are ignored. So is 4294967296, one past kLastScreenshotNumber. The highest
// valid number, 7, gives 8, and then 12345 gives 12346.
TEST(Screenshot, NumbersFollowTheHighestNumberAlreadyThere) {
    const TempFolder scratch;
    const fs::path& folder = scratch;
    EXPECT_EQ(NextScreenshotNumber(folder), 1u);
    for (const char* name : {"newsmag_0001.png", "newsmag_0007.png", "newsmag_x.png", "newsmag_0099.txt",
                             "other_0500.png", "newsmag_.png", "newsmag_4294967296.png"}) {
        Touch(folder / name);
    }
    EXPECT_EQ(NextScreenshotNumber(folder), 8u);
    Touch(folder / "newsmag_12345.png");
    EXPECT_EQ(NextScreenshotNumber(folder), 12346u);
}

// A 320 by 200 buffer at three bytes a pixel is saved twice, under consecutive numbers.
// ScreenshotFolderProblem gives a short reason for a missing path or a plain file, and an empty
// string for a usable folder.
TEST(Screenshot, SavesThePictureAsTheNextFileAndSaysWhenItCannot) {
    const TempFolder scratch;
    const fs::path& folder = scratch;
    const std::vector<std::uint8_t> rgb(320 * 200 * 3, 0x55);
    EXPECT_EQ(SaveScreenshot(folder, rgb), folder / "newsmag_0001.png");
    EXPECT_EQ(SaveScreenshot(folder, rgb), folder / "newsmag_0002.png");
    EXPECT_GT(fs::file_size(folder / "newsmag_0002.png"), 0u);
    EXPECT_THROW(SaveScreenshot(folder / "missing", rgb), ScreenshotError);
    EXPECT_EQ(ScreenshotFolderProblem((folder / "missing").string()), "no such folder");
    EXPECT_EQ(ScreenshotFolderProblem((folder / "newsmag_0001.png").string()), "not a folder");
    EXPECT_EQ(ScreenshotFolderProblem(folder.string()), "");
}

// Two programs that listed the folder at the same time: the second finds
// the name taken when it creates the file, and takes the next one.
TEST(Screenshot, ANameTakenMeanwhileIsNeverOverwritten) {
    const TempFolder scratch;
    const fs::path& folder = scratch;
    std::ofstream(folder / "newsmag_0001.png") << "the other program's";
    // Asked for number 1 while newsmag_0001.png exists, SaveScreenshotFile must move on to 0002
    // and leave the existing file's contents untouched.
    EXPECT_EQ(SaveScreenshotFile(folder, 1, "mine"), folder / "newsmag_0002.png");
    std::ifstream first(folder / "newsmag_0001.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), "the other program's");
}

// Returns the ScreenshotError message, or "saved" when save returns normally. Any other exception
// passes through.
std::string Failure(const std::function<void()>& save) {
    try {
        save();
    } catch (const ScreenshotError& error) {
        return error.what();
    }
    return "saved";
}

// With the last number already taken, both the listing path and a direct request for
// kLastScreenshotNumber must fail with the same message. The folder must still hold only that one
// file.
TEST(Screenshot, RefusesWhenTheNumbersRunOut) {
    const TempFolder scratch;
    const fs::path& folder = scratch;
    const std::vector<std::uint8_t> rgb(320 * 200 * 3, 0x55);
    Touch(folder / "newsmag_4294967295.png");
    const std::string runOut =
        folder.string() + ": the numbers have run out (" + (folder / "newsmag_4294967295.png").string() + " exists)";
    EXPECT_EQ(Failure([&] { SaveScreenshot(folder, rgb); }), runOut);
    EXPECT_EQ(Failure([&] { SaveScreenshotFile(folder, kLastScreenshotNumber, "x"); }), runOut);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// A folder that takes files but cannot be listed: without the listing a
// number in use could not be seen, so nothing is saved. Root lists any
// folder whatever its mode, so under root the save runs as nobody.
TEST(Screenshot, RefusesAFolderThatCannotBeListed) {
    const TempFolder scratch;
    const fs::path folder = static_cast<const fs::path&>(scratch) / "locked";
    fs::create_directory(folder);
    const std::vector<std::uint8_t> rgb(320 * 200 * 3, 0x55);
    const std::string expected = folder.string() + ": cannot list the folder: Permission denied";
    // Write and search permission without read lets files be created but not listed. "Permission
    // denied" is the system's text for EACCES.
    if (geteuid() != 0) {
        fs::permissions(folder, fs::perms::owner_write | fs::perms::owner_exec);
        EXPECT_EQ(Failure([&] { SaveScreenshot(folder, rgb); }), expected);
    } else {
        const passwd* nobody = getpwnam("nobody");
        if (nobody == nullptr) GTEST_SKIP() << "no user 'nobody' to run as";
        // The folder belongs to root, so nobody can reach it only through the others bits.
        fs::permissions(folder, fs::perms::others_write | fs::perms::others_exec);
        const pid_t child = fork();
        if (child == 0) {
            // The group is dropped before the user, since a process that is no longer root cannot
            // change its group. The child reports only through its exit status, because
            // expectations in a forked child never reach the parent's results.
            const bool dropped = setgid(nobody->pw_gid) == 0 && setuid(nobody->pw_uid) == 0;
            _exit(dropped && Failure([&] { SaveScreenshot(folder, rgb); }) == expected ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "expected: " << expected;
    }
    // Permissions are restored so the emptiness check and TempFolder's removal can read the
    // folder. It must be empty, so nothing was written.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace

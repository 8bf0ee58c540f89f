#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "backends/desktop/screenshot.h"
#include "tools/png/png_io.h"

namespace {

namespace fs = std::filesystem;

// A fresh, empty folder for one test.
fs::path TempFolder() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder = fs::temp_directory_path() /
                            (std::string("newsmag_screenshot_") + test->name() + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

std::map<std::string, std::string> fakeEnvironment;

const char* FakeEnv(const char* name) {
    const auto found = fakeEnvironment.find(name);
    return found != fakeEnvironment.end() ? found->second.c_str() : nullptr;
}

TEST(Screenshot, FolderIsTheChosenOneThenThePicturesFolderThenTheWorkingFolder) {
    const fs::path home = TempFolder();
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
        // Missing, or the home folder itself (XDG's "none"): the working folder.
        {"", {{"HOME", h}, {"XDG_PICTURES_DIR", h + "/Missing"}}, "."},
        {"", {{"HOME", h}, {"XDG_PICTURES_DIR", h}}, "."},
        {"", {{"HOME", h}, {"XDG_CONFIG_HOME", h + "/Missing"}}, "."},
        {"", {}, "."},
    };
    for (const Case& c : cases) {
        fakeEnvironment = c.env;
        EXPECT_EQ(ScreenshotFolder(c.chosen, FakeEnv), c.expected) << "expected " << c.expected;
    }
}

TEST(Screenshot, NumbersFollowTheHighestNumberAlreadyThere) {
    const fs::path folder = TempFolder();
    EXPECT_EQ(NextScreenshotPath(folder), folder / "newsmag_0001.png");
    for (const char* name : {"newsmag_0001.png", "newsmag_0007.png", "newsmag_x.png", "newsmag_0099.txt",
                             "other_0500.png", "newsmag_.png"}) {
        Touch(folder / name);
    }
    EXPECT_EQ(NextScreenshotPath(folder), folder / "newsmag_0008.png");
    Touch(folder / "newsmag_12345.png");
    EXPECT_EQ(NextScreenshotPath(folder), folder / "newsmag_12346.png");
}

TEST(Screenshot, SavesThePictureAsTheNextFileAndSaysWhenItCannot) {
    const fs::path folder = TempFolder();
    const std::vector<std::uint8_t> rgb(320 * 200 * 3, 0x55);
    EXPECT_EQ(SaveScreenshot(folder, rgb), folder / "newsmag_0001.png");
    EXPECT_EQ(SaveScreenshot(folder, rgb), folder / "newsmag_0002.png");
    EXPECT_GT(fs::file_size(folder / "newsmag_0002.png"), 0u);
    EXPECT_THROW(SaveScreenshot(folder / "missing", rgb), PngError);
    EXPECT_EQ(ScreenshotFolderProblem((folder / "missing").string()), "no such folder");
    EXPECT_EQ(ScreenshotFolderProblem((folder / "newsmag_0001.png").string()), "not a folder");
    EXPECT_EQ(ScreenshotFolderProblem(folder.string()), "");
}

}  // namespace

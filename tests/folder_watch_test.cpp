/*
 * Tests FolderWatch, which takes a root, the sub-folders under it to watch, the file extensions
 * that count and a quiet period, and whose Saved answers true once, when a burst of changes has
 * been followed by that much quiet. The tests never sleep: they pass Saved time points on a
 * timeline of their own, so each call both gathers what happened on disk and judges it against
 * that time. Problem gives, as text, why the folder could not be watched, and is empty when it
 * could.
 */
#include "lib/files/folder_watch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

using Clock = FolderWatch::Clock;
// The quiet period; every time point in these tests is built from it.
constexpr std::chrono::milliseconds kQuiet{50};

void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// Something done to the watched folder (the root).
struct Case {
    const char* what;
    std::function<void(const fs::path& root)> change;
};

class FolderWatchTest : public ::testing::Test {
protected:
    // Gives each test both watched folders and a page file before the watch is made, so renames,
    // deletes and permission changes have something to act on.
    FolderWatchTest() {
        fs::create_directories(root_.Path() / "pages");
        fs::create_directories(root_.Path() / "assets" / "fonts");
        Write(root_.Path() / "pages" / "members.txt", "old\n");
    }

    fs::path At(const std::string& relative) const { return root_.Path() / relative; }
    std::unique_ptr<FolderWatch> Watch() {
        return std::make_unique<FolderWatch>(root_.Path().string(), std::vector<std::string>{"pages", "assets/fonts"},
                                             std::vector<std::string>{".txt", ".png"}, kQuiet);
    }

    ScratchFolder root_;
};

// Each way of saving counts once, when the burst is over, and the folder
// is watched on: also the watched folder itself deleted and made again, or
// moved away and back, and a change of permissions (a file the preview
// could not read may be readable now).
TEST_F(FolderWatchTest, EachWayOfSavingCountsOnceAfterTheQuietPeriod) {
    // The cases run in order on one folder: "deleted" removes the file "created" made, and after
    // the folder is deleted and made again only pages and members.txt exist.
    const Case cases[] = {
        {"written in place, twice", [](const fs::path& root) {
             Write(root / "pages/members.txt", "new\n");
             Write(root / "pages/members.txt", "newer\n");
         }},
        {"renamed over", [](const fs::path& root) {
             // The temporary name's extension is not one the watch counts, so only the rename onto
             // members.txt should count.
             Write(root / "pages/.members.txt.tmp~", "renamed\n");
             fs::rename(root / "pages/.members.txt.tmp~", root / "pages/members.txt");
         }},
        {"created", [](const fs::path& root) { Write(root / "pages/extra.txt", "x\n"); }},
        {"deleted", [](const fs::path& root) { fs::remove(root / "pages/extra.txt"); }},
        {"in a watched sub-folder", [](const fs::path& root) { Write(root / "assets/fonts/menu_font.png", "x"); }},
        {"the folder deleted and made again", [](const fs::path& root) {
             fs::remove_all(root);
             fs::create_directories(root / "pages");
             Write(root / "pages/members.txt", "again\n");
         }},
        {"the folder moved away and back", [](const fs::path& root) {
             fs::rename(root, root.string() + ".away");
             fs::rename(root.string() + ".away", root);
         }},
        {"a page file's permissions", [](const fs::path& root) {
             fs::permissions(root / "pages/members.txt", fs::perms::owner_read | fs::perms::owner_write);
         }},
        {"a watched folder's permissions", [](const fs::path& root) {
             fs::permissions(root / "pages", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
         }},
        {"the folder's own permissions", [](const fs::path& root) {
             fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
         }},
    };
    const std::unique_ptr<FolderWatch> watch = Watch();
    ASSERT_EQ(watch->Problem(), "");
    Clock::time_point now = Clock::now();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        each.change(root_.Path());
        // The change is first seen at now; at 25 ms it is still waiting for quiet, at 50 ms it
        // counts, and by 150 ms it was already reported and must not count again.
        EXPECT_FALSE(watch->Saved(now));
        EXPECT_FALSE(watch->Saved(now + kQuiet / 2));
        EXPECT_TRUE(watch->Saved(now + kQuiet));
        EXPECT_FALSE(watch->Saved(now + 3 * kQuiet));
        // Moves past the last call so the next change starts a burst of its own instead of
        // extending this one.
        now += 4 * kQuiet;
        // And the folder is still watched.
        Write(At("pages/members.txt"), std::string("saved after ") + each.what + "\n");
        EXPECT_FALSE(watch->Saved(now));
        EXPECT_TRUE(watch->Saved(now + kQuiet)) << "a save after it";
        now += 2 * kQuiet;
    }
}

TEST_F(FolderWatchTest, AChangeDuringTheQuietPeriodPutsTheCountOff) {
    const std::unique_ptr<FolderWatch> watch = Watch();
    const Clock::time_point now = Clock::now();
    Write(At("pages/members.txt"), "new\n");
    EXPECT_FALSE(watch->Saved(now));
    Write(At("pages/members.txt"), "newer\n");
    // With 50 ms: the second write is first seen by the call at 49 ms, so the quiet runs again
    // from there until 99 ms; 51 ms is inside it and 100 ms past it.
    EXPECT_FALSE(watch->Saved(now + kQuiet - std::chrono::milliseconds(1)));
    EXPECT_FALSE(watch->Saved(now + kQuiet + std::chrono::milliseconds(1)));
    EXPECT_TRUE(watch->Saved(now + 2 * kQuiet));
}

TEST_F(FolderWatchTest, OtherFilesAndUnwatchedFoldersDoNotCount) {
    const std::unique_ptr<FolderWatch> watch = Watch();
    // A backup suffix, a name with no extension and a .txt file in assets, which is not watched,
    // must not count even ten quiet periods later.
    Write(At("pages/members.txt~"), "backup\n");
    Write(At("pages/4913"), "");
    Write(At("assets/menu_palette.txt"), "not watched: only assets/fonts is\n");
    EXPECT_FALSE(watch->Saved(Clock::now() + 10 * kQuiet));
}

// An editor or a tool that replaces a whole folder: the new one is watched.
TEST_F(FolderWatchTest, AReplacedOrNewFolderIsWatchedAgain) {
    // assets is gone before the watch is made, so assets/fonts must be picked up when it appears.
    fs::remove_all(At("assets"));
    const std::unique_ptr<FolderWatch> watch = Watch();
    ASSERT_EQ(watch->Problem(), "");
    Clock::time_point now = Clock::now();
    fs::rename(At("pages"), At("pages.old"));
    fs::create_directory(At("pages"));
    fs::create_directories(At("assets/fonts"));
    EXPECT_FALSE(watch->Saved(now));
    EXPECT_TRUE(watch->Saved(now + kQuiet));
    now += 2 * kQuiet;
    Write(At("pages/members.txt"), "in the new folder\n");
    Write(At("assets/fonts/large_font.txt"), "in the folder that came\n");
    EXPECT_FALSE(watch->Saved(now));
    EXPECT_TRUE(watch->Saved(now + kQuiet));
    now += 2 * kQuiet;
    // The folder renamed away is no longer watched, though its files remain under the new name.
    Write(At("pages.old/members.txt"), "in the folder that went\n");
    EXPECT_FALSE(watch->Saved(now));
    EXPECT_FALSE(watch->Saved(now + kQuiet));
}

TEST(FolderWatch, SaysWhyAMissingFolderCannotBeWatched) {
    const ScratchFolder scratch;
    const FolderWatch watch((scratch.Path() / "missing").string(), {"pages"}, {".txt"}, kQuiet);
    EXPECT_NE(watch.Problem().find("missing"), std::string::npos) << watch.Problem();
}

}  // namespace

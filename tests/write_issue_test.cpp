// Writing the built-in issue out as an issue folder: every editable file,
// byte for byte as in the source tree, and never over a file that exists.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backends/host/command_line.h"
#include "issue/write_issue.h"
#include "tests/test_support.h"
#include "tools/music/score_parser.h"
#include "tools/music/xm_writer.h"

namespace {

namespace fs = std::filesystem;

// The file that the issue folder holds at path, as the source tree keeps it;
// a module is made from its score at build time.
std::string SourceText(const std::string& path) {
    // Page files live under app/pages in the source tree, not under issue/.
    if (path.starts_with("pages/")) return FileText(SourcePath("app/" + path));
    if (path.ends_with(".xm")) {
        const std::string name = fs::path(path).stem().string();
        // No .xm file is kept in the tree. The expected bytes are rebuilt from the .score of the
        // same stem, so the written module must match what the converter makes.
        return WriteXmModule(ParseScore(FileText(SourcePath("assets/music/" + name + ".score"))));
    }
    if (path.starts_with("music/")) return FileText(SourcePath("assets/" + path));
    if (path.starts_with("assets/")) return FileText(SourcePath(path));
    // Everything else, such as README.txt and words.txt, is compared against issue/root.
    return FileText(SourcePath("issue/root/" + path));
}

TEST(WriteIssue, WritesEveryEditableFileOfTheSourceTree) {
    const ScratchFolder scratch;
    const std::string folder = scratch / "next";
    // An empty message means the whole folder was written.
    ASSERT_EQ(WriteIssueFolder(folder, BuiltInIssueFiles), "");

    std::set<std::string> written;
    // Only regular files are gathered, as paths relative to the folder, so the created subfolders
    // do not count.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) written.insert(fs::relative(entry.path(), folder).string());
    }
    std::set<std::string> expected = {"assets/title_picture.png", "assets/menu_palette.txt",
                                      "assets/fonts/large_font.txt", "assets/fonts/large_font.png",
                                      "assets/fonts/menu_font.txt", "assets/fonts/menu_font.png",
                                      "music/playlist.txt", "README.txt", "words.txt"};
    for (const auto& entry : fs::directory_iterator(SourcePath("assets/music"))) {
        if (entry.path().extension() == ".score") expected.insert("music/" + entry.path().stem().string() + ".xm");
    }
    for (const auto& entry : fs::directory_iterator(SourcePath("app/pages"))) {
        // CMakeLists.txt sits among the page files but is not part of the issue.
        if (entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt") {
            expected.insert("pages/" + entry.path().filename().string());
        }
    }
    // Set equality catches both missing and extra files; the loop below then compares every file
    // byte for byte.
    EXPECT_EQ(written, expected);
    for (const std::string& path : written) {
        EXPECT_EQ(FileText(fs::path(folder) / path), SourceText(path)) << path;
    }
}

const unsigned char kText[] = {'h', 'i', '\n'};
const IssueFile kTwoFiles[] = {{"pages/a.txt", kText}, {"assets/fonts/b.png", kText}};

// Each case prepares the scratch folder, asks for the issue at folder inside it, and expects the
// message to be prefixed with the scratch folder's path.
struct Refusal {
    const char* name;
    const char* folder;                     // in the scratch folder
    void (*prepare)(const fs::path& root);  // the scratch folder
    const char* message;                    // after the scratch folder's path
};

const Refusal kRefusals[] = {
    {"a file of the issue exists", "issue",
     [](const fs::path& root) {
         fs::create_directories(root / "issue/assets/fonts");
         std::ofstream(root / "issue/assets/fonts/b.png") << "mine";
     },
     "/issue/assets/fonts/b.png: exists; the issue is written only where none of its files are"},
    {"the folder is a file", "issue", [](const fs::path& root) { std::ofstream(root / "issue") << "mine"; },
     "/issue: exists and is not a folder"},
    {"a subfolder is a link", "issue",
     [](const fs::path& root) {
         fs::create_directories(root / "elsewhere");
         fs::create_directory(root / "issue");
         // The link target is relative to issue/, so the link leads to the scratch folder's
         // elsewhere. A link counts as "not a folder" even though it reaches one.
         fs::create_directory_symlink("../elsewhere", root / "issue/pages");
     },
     "/issue/pages: exists and is not a folder"},
    {"the folder is a link to a folder", "issue",
     [](const fs::path& root) {
         fs::create_directories(root / "elsewhere");
         fs::create_directory_symlink("elsewhere", root / "issue");
     },
     "/issue: exists and is not a folder"},
    {"a file's place holds a dangling link", "issue",
     [](const fs::path& root) {
         fs::create_directories(root / "issue/pages");
         // A dangling link counts as an existing file even though its target does not exist.
         fs::create_symlink("../../nowhere.txt", root / "issue/pages/a.txt");
     },
     "/issue/pages/a.txt: exists; the issue is written only where none of its files are"},
    {"the parent is missing", "x/issue", [](const fs::path&) {},
     "/x/issue: cannot create the folder: No such file or directory"},
};

// Everything in the folder, to see that a refusal changed nothing.
std::vector<std::string> Contents(const fs::path& root) {
    // Folders and links are listed by path and regular files with their contents. The standard
    // iterator does not follow directory links by default, so the elsewhere folders are only
    // reached directly.
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        names.push_back(entry.path().string() + (entry.is_regular_file() ? " " + FileText(entry) : ""));
    }
    return names;
}

TEST(WriteIssue, RefusesAndWritesNothing) {
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.name);
        const ScratchFolder scratch;
        refusal.prepare(scratch.Path());
        // This snapshot is taken after prepare, so only changes made by WriteIssueFolder itself
        // can make the comparison fail.
        const std::vector<std::string> was = Contents(scratch.Path());
        EXPECT_EQ(WriteIssueFolder(scratch / refusal.folder, kTwoFiles), scratch.Path().string() + refusal.message);
        EXPECT_EQ(Contents(scratch.Path()), was);
    }
}

// Another program swaps pages/ for a link to another folder and back while
// the issue is written: whatever it catches, no file lands in the other
// folder.
TEST(WriteIssue, AFolderSwappedForALinkMeanwhileLeadsNoFileElsewhere) {
    const ScratchFolder scratch;
    const fs::path elsewhere = scratch.Path() / "elsewhere";
    fs::create_directory(elsewhere);
    // A fresh issue folder is used on each of the 100 attempts, giving the swapper many chances to
    // catch the writer between its steps.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path issue = scratch.Path() / ("issue" + std::to_string(attempt));
        fs::create_directories(issue / "pages");
        std::atomic<bool> done = false;
        std::atomic<int> swaps = 0;
        std::thread swapper([&] {
            while (!done) {
                std::error_code ignored;
                // One cycle moves pages aside, puts a link to elsewhere in its place, removes the
                // link and moves pages back. Errors are ignored because the writer may have
                // created or changed these paths in the meantime.
                fs::rename(issue / "pages", issue / "pages.aside", ignored);
                fs::create_directory_symlink(elsewhere, issue / "pages", ignored);
                fs::remove(issue / "pages", ignored);
                fs::rename(issue / "pages.aside", issue / "pages", ignored);
                ++swaps;
            }
        });
        while (swaps == 0) std::this_thread::yield();
        // The result is not checked: success and refusal are both acceptable here, as long as
        // nothing lands in elsewhere.
        WriteIssueFolder(issue.string(), BuiltInIssueFiles);
        done = true;
        swapper.join();
        ASSERT_TRUE(fs::is_empty(elsewhere)) << "attempt " << attempt;
    }
}

// The same arguments and options are used twice. The first run writes the folder and reports it on
// stdout with exit code 0. The second run finds the files already there and refuses.
TEST(WriteIssue, TheCommandLineWritesOnceThenRefusesWithItsExitCode) {
    const ScratchFolder scratch;
    const std::string folder = scratch / "next";
    const char* const argv[] = {"newsmag", "--write-issue", folder.c_str()};
    DesktopOptions options;
    testing::internal::CaptureStdout();
    EXPECT_EQ(HandleCommandLine(3, argv, options), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "newsmag: the built-in issue is in " + folder + "\n");

    testing::internal::CaptureStderr();
    EXPECT_EQ(HandleCommandLine(3, argv, options), kIssueFolderExitCode);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "newsmag: " + folder + "/pages/bbs.txt: exists; the issue is written only where none of its files are\n");
}

}  // namespace

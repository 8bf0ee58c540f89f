// The names an issue folder served beside the web edition's page may have:
// one rule for the page and the exporter, which refuses to publish a folder
// the page would refuse, naming each name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "issue/served_issue.h"
#include "lib/files/input_file.h"
#include "lib/music/module_check.h"
#include "lib/png/png_io.h"
#include "tools/export/web_issue.h"

namespace {

// Names made only of ASCII letters, digits, '-', '_' and '.', not starting with '.', are accepted.
// Empty, '.', '..', spaces, either slash, percent escapes, other punctuation, tabs and bytes
// outside that set are refused.
TEST(ServedIssue, TakesPlainNamesOnly) {
    const struct {
        const char* name;
        bool served;
    } cases[] = {
        {"next-issue", true}, {"Issue_7.v2", true}, {"a", true},         {"-", true},
        {"", false},          {".hidden", false},   {".", false},        {"..", false},
        {"my issue", false},  {"\xc3\xa9t\xc3\xa9", false},              {"a/b", false},
        {"a\\b", false},      {"%2e%2e", false},
        {"x?y", false},       {"x#y", false},       {"a:b", false},      {"tab\there", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsServedName(c.name), c.served) << '"' << c.name << '"';
    // The length is given explicitly so the zero byte stays inside the name. The name must be
    // refused, not read as plain "a".
    EXPECT_FALSE(IsServedName(std::string("a\0b", 3)));
}

// A path must pass only when every '/'-separated part is a served name. A leading, doubled or
// trailing slash leaves an empty part and is refused, as are '..' parts and dot-first names at any
// depth.
TEST(ServedIssue, TakesPathsOfPlainNames) {
    const struct {
        const char* path;
        bool served;
    } cases[] = {
        {"pages/bbs.txt", true},   {"assets/fonts/menu_font.png", true}, {"web-issue.json", true},
        {"", false},               {"/pages/bbs.txt", false},            {"pages//bbs.txt", false},
        {"pages/", false},         {"../x", false},                      {"pages/../../x", false},
        {"pages/.members.txt", false}, {"pages/my page.txt", false},     {"pages\\bbs.txt", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsServedPath(c.path), c.served) << '"' << c.path << '"';
}

// The limit follows the extension, whatever the folder: .png takes the PNG reader's limit, .xm the
// module limit and .txt the text limit.
TEST(ServedIssue, FileLimitsAreTheReaders) {
    EXPECT_EQ(ServedFileLimit("assets/title_picture.png"), kPngFileLimit);
    EXPECT_EQ(ServedFileLimit("assets/fonts/menu_font.png"), kPngFileLimit);
    EXPECT_EQ(ServedFileLimit("pages/bbs.txt"), kTextInputLimit);
    EXPECT_EQ(ServedFileLimit("assets/menu_palette.txt"), kTextInputLimit);
    EXPECT_EQ(ServedFileLimit("music/northbound.xm"), kModuleSizeLimit);
    EXPECT_EQ(ServedFileLimit("music/playlist.txt"), kTextInputLimit);
}

// Only refused names are reported, the folder's own name first, each with the same rule text. The
// named component is always shown escaped. The path is printed as given for the third file but
// quoted and escaped for the fourth.
TEST(ServedIssue, TheExporterNamesEveryNameThePageWouldRefuse) {
    const std::vector<std::string> files = {"pages/bbs.txt", "pages/.members.txt", "pages/\xc3\xa9t\xc3\xa9.txt",
                                            "pages/\x1b[2J.txt", "assets/title_picture.png"};
    const std::vector<std::string> problems = UnservedNames("/tmp/my issue", files);
    const std::string rule = " (the page takes letters, digits, '-', '_' and '.', not '.' first)";
    const std::vector<std::string> expected = {
        "/tmp/my issue: the web edition cannot show a folder named 'my issue'" + rule,
        "/tmp/my issue/pages/.members.txt: the web edition cannot read a file named '.members.txt'" + rule,
        "/tmp/my issue/pages/\xc3\xa9t\xc3\xa9.txt: the web edition cannot read a file named "
        "'\\xc3\\xa9t\\xc3\\xa9.txt'" + rule,
        "'/tmp/my issue/pages/\\x1b[2J.txt': the web edition cannot read a file named '\\x1b[2J.txt'" + rule,
    };
    EXPECT_EQ(problems, expected);
}

// The page is given the folder's own name, however it was named here.
TEST(ServedIssue, TheFolderIsJudgedByItsOwnName) {
    // Trailing slashes and '..' must not hide the folder's name, so the first two paths are both
    // judged as next-issue. "/srv/.hidden/." is judged as .hidden, and the root is refused.
    EXPECT_TRUE(UnservedNames("/srv/site/next-issue/", {}).empty());
    EXPECT_TRUE(UnservedNames("/srv/site/next-issue/pages/..", {}).empty());
    EXPECT_EQ(UnservedNames("/srv/.hidden/.", {}).size(), 1u);
    EXPECT_EQ(UnservedNames("/", {}).size(), 1u);
}

}  // namespace

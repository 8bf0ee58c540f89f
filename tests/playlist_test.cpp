/*
 * Checks ParsePlaylist, which turns lines of FILE | TIMES | TITLE | COMPOSER into tunes in file
 * order, skipping blank lines and '#' comment lines and trimming the spaces around each field. A
 * faulty line adds one problem with its line number and a message, and the lines around it are
 * still read.
 */
#include "lib/music/playlist.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaylistTest, ReadsTheTunesInOrderSkippingCommentsAndBlankLines) {
    std::vector<PlaylistProblem> problems;
    // The input mixes LF and CR LF line ends, fields with and without spaces around the bars, an
    // indented comment and a last line with no line end.
    const std::vector<Tune> tunes = ParsePlaylist(
        "# FILE | TIMES | TITLE | COMPOSER\n"
        "\n"
        "neon_jetty.xm | 2 | Neon Jetty | Kestrel\r\n"
        "  night.mod|1|Night Shift, Part 2|K. Vale  \n"
        "   # indented comment\n"
        "last.s3m | 99 | Last | Kestrel",
        problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(tunes.size(), 3u);
    EXPECT_EQ(tunes[0].file, "neon_jetty.xm");
    EXPECT_EQ(tunes[0].times, 2);
    EXPECT_EQ(tunes[0].title, "Neon Jetty");
    EXPECT_EQ(tunes[0].composer, "Kestrel");
    EXPECT_EQ(tunes[1].file, "night.mod");
    EXPECT_EQ(tunes[1].title, "Night Shift, Part 2");
    EXPECT_EQ(tunes[1].composer, "K. Vale");
    EXPECT_EQ(tunes[2].times, 99);
}

TEST(PlaylistTest, SaysWhatIsWrongWithALine) {
    struct Case {
        const char* line;
        const char* problem;
    };
    const Case cases[] = {
        {"a.xm | 2 | Title", "expected FILE | TIMES | TITLE | COMPOSER, found 3 fields"},
        {"a.xm | 2 | Title | Kestrel | extra", "found 5 fields"},
        {"a.xm", "found 1 field"},
        {" | 2 | Title | Kestrel", "the tune's FILE is empty"},
        {"../a.xm | 2 | Title | Kestrel", "the tune's FILE '../a.xm' is no plain file name in music/"},
        {"sub/a.xm | 2 | Title | Kestrel", "no plain file name"},
        {".hidden.xm | 2 | Title | Kestrel", "no plain file name"},
        {"a.xm | 0 | Title | Kestrel", "TIMES '0' is no number from 1 to 99"},
        {"a.xm | 100 | Title | Kestrel", "TIMES '100' is no number from 1 to 99"},
        {"a.xm | two | Title | Kestrel", "TIMES 'two' is no number"},
        {"a.xm | -1 | Title | Kestrel", "TIMES '-1'"},
        {"a.xm | 2 |  | Kestrel", "the tune's TITLE is empty"},
        {"a.xm | 2 | Ti\x1btle | Kestrel", "the tune's TITLE 'Ti\\x1btle' has a control character"},
        {"a.xm | 2 | Title | ", "the tune's COMPOSER is empty"},
        {"a.xm | 2 | Title | 0123456789012345678901234567890123456789012345678901234567890",
         "the tune's COMPOSER is longer than 60 characters"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.line);
        std::vector<PlaylistProblem> problems;
        const std::vector<Tune> tunes = ParsePlaylist(std::string("# tunes\n") + each.line + "\nok.xm|1|Ok|Kestrel\n",
                                                      problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].line, 2);
        // Messages are matched by substring, so a case may give only the part that tells it apart,
        // such as 'found 5 fields'.
        EXPECT_NE(problems[0].message.find(each.problem), std::string::npos) << problems[0].message;
        // The good lines are still read.
        ASSERT_EQ(tunes.size(), 1u);
        EXPECT_EQ(tunes[0].file, "ok.xm");
    }
}

}  // namespace

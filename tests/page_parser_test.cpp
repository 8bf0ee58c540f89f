// The page files' parser: every line it cannot read is refused with the
// line and reason an editor needs; the text after the bar is kept exactly.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "issue/pages/page_parser.h"
#include "tests/page_files.h"

namespace {

// A sequence of screens that end with NEXT, the last with EXIT.
std::string Screens(std::size_t count) {
    // Builds count-1 screens that end with 'end next' and a last one that ends with 'end exit',
    // two lines each; with count 1 the loop adds nothing and the result is a single exiting
    // screen, so Screens(200) gives 400 lines.
    std::string text;
    for (std::size_t i = 1; i < count; ++i) text += "screen\nend next\n";
    return text + "screen\nend exit\n";
}

const Refusal kRefusals[] = {
    {"unknown keyword", kHead + "screen\ncolour 5\nend exit\n",
     {"p.txt:5: unknown keyword 'colour'"}},
    {"text line with a field missing", kHead + "screen\n 7 1 |Hi\nend exit\n",
     {"p.txt:5: text line needs row, column and colour before '|'"}},
    {"text line with a field too many", kHead + "screen\n 7 1 1 1 |Hi\nend exit\n",
     {"p.txt:5: text line needs row, column and colour before '|'"}},
    {"text line without '|'", kHead + "screen\n 7 1 1 Hi\nend exit\n",
     {"p.txt:5: text line needs '|' before its text"}},
    {"fields that are not numbers", kHead + "screen\n 7 x 1O |Hi\nend exit\n",
     {"p.txt:5: column 'x' is not a number", "p.txt:5: colour '1O' is not a number"}},
    {"text line outside a screen", kHead + " 7 1 1 |Hi\nscreen\nend exit\n",
     {"p.txt:4: text line outside a screen"}},
    {"screen without end at the end of the file", kHead + "screen\n 7 1 1 |Hi\n",
     {"p.txt:4: screen has no 'end'"}},
    {"screen without end before the next screen",
     kHead + "screen\n 7 1 1 |Hi\nscreen\nend exit\n",
     {"p.txt:4: screen has no 'end'"}},
    {"end outside a screen", kHead + "screen\nend exit\nend exit\n",
     {"p.txt:6: 'end' outside a screen"}},
    {"unknown ending", kHead + "screen\nend stop\n",
     {"p.txt:5: unknown ending 'stop'; use next, next-menu or exit"}},
    {"menu, title and screens missing", "sequence MembersPages\n",
     {"p.txt:1: sequence has no 'menu' line", "p.txt:1: sequence has no 'title' line",
      "p.txt:1: sequence has no screens"}},
    {"no sequence line", "# no head\nmenu infos\n",
     {"p.txt:1: no 'sequence' or 'main-menu' line in this file",
      "p.txt:2: 'menu' before the 'sequence' line"}},
    // Notes beside the pages: one problem that says how to keep them.
    {"a file of notes", "Ideas for the next issue:\n- ask Kestrel about the BBS\n2. a BBS list\n",
     {"p.txt:1: no line of this file is a page file's, yet every .txt file in the pages folder is read as a "
      "page file: keep notes under a name the programs skip, such as notes.md or .notes.txt"}},
    {"two sequences in one file", kHead + "screen\nend exit\nsequence LegalPages\n",
     {"p.txt:6: a page file holds one sequence; MembersPages is declared at line 1"}},
    {"menu inside a screen", kHead + "screen\nmenu infos\nend exit\n",
     {"p.txt:5: 'menu' inside a screen (is 'end' missing?)"}},
    {"second title", kHead + "title 95 |MEMBERS\nscreen\nend exit\n",
     {"p.txt:4: second 'title' line; the first is at line 3"}},
    {"a byte that is not ASCII", kHead + "screen\n 7 1 1 |Caf\xC3\xA9\nend exit\n",
     {"p.txt:5: byte 12 of the line, 0xC3, is not ASCII; page files are plain ASCII"}},
    {"numbers too large for the program",
     "sequence MembersPages\nmenu infos\ntitle 2147483600 |MEMBERS :\nscreen\n"
     " 7 2147483647 1 |Kestrel\n99999999999999999999 1 1 |Kestrel\nend exit\n",
     {"p.txt:3: title x '2147483600' is outside -32768..32767",
      "p.txt:5: column '2147483647' is outside -32768..32767",
      "p.txt:6: row '99999999999999999999' is outside -32768..32767"}},
    {"main menu without its date line", "main-menu\ncredit |CODE\n",
     {"p.txt:1: the main menu has no 'date' line"}},
    {"main menu date without '|'", "main-menu\ndate 12 AUGUST\ncredit |CODE\n",
     {"p.txt:1: the main menu has no 'date' line", "p.txt:2: 'date' takes '|' and the text"}},
    {"second credit line", "main-menu\ndate |12 AUGUST 1995\ncredit |A\ncredit |B\n",
     {"p.txt:4: second 'credit' line; the first is at line 3"}},
    {"second main-menu line", "main-menu\nmain-menu\ndate |A\ncredit |B\n",
     {"p.txt:2: second 'main-menu' line; the first is at line 1"}},
    {"a page line in the main-menu file", "main-menu\ndate |A\ncredit |B\nscreen\n",
     {"p.txt:4: 'screen' in a main-menu file; it holds 'date' and 'credit' lines"}},
    {"a main menu text in a page file", kHead + "date |A\nscreen\nend exit\n",
     {"p.txt:4: 'date' outside a main-menu file"}},
    {"line ends of CR alone", "# a page\rsequence MembersPages\rmenu infos\rtitle 95 |MEMBERS :\rscreen\rend exit\r",
     {"p.txt:1: the first line ends in a carriage return alone (classic Mac OS line ends); "
      "save the file with LF or CR LF line ends"}},
    // In a file of LF line ends a CR is a character of its line.
    {"a CR inside a line", kHead + "screen\n 7 1 1 |Hi\r there\nend exit\n",
     {"p.txt:5: the grid font has no 0x0D (column 3)"}},
    {"a screen past the most a sequence has", kHead + Screens(kMostScreensPerSequence) + "screen\nend exit\n",
     {"p.txt:404: screen 201 of the sequence; a sequence has at most 200"}},
};

TEST(PageParser, RefusesBrokenFilesWithTheirLines) { ExpectRefused(kRefusals); }

// Tabs separate fields like spaces, '#' starts a comment after a keyword or an ending, and blank
// lines and CR LF line ends are read; a CR alone at the end of each line is refused instead.
const Acceptance kAcceptances[] = {
    {"comments, blank lines, tabs and CR LF line ends",
     "# a page\r\n\r\nsequence\tMembersPages # the members\r\nmenu infos\r\n"
     "title 95 |MEMBERS :\r\nscreen\r\n\t7\t1\t1\t|Hi\r\nend exit # done\r\n"},
    {"as many screens as a sequence may have", kHead + Screens(kMostScreensPerSequence)},
};

TEST(PageParser, AcceptsSoundFiles) { ExpectAccepted(kAcceptances); }

// Everything after the '|' is kept as written, with its spaces at both ends and a '#' that would
// elsewhere start a comment; a bar with nothing after it gives a line with empty text.
TEST(PageParser, KeepsTheTextAfterTheBarExactly) {
    std::vector<PageProblem> problems;
    // ParsePageFile reports into the problems vector it is given and returns a result whose
    // sequence is an optional.
    const std::optional<SourceSequence> sequence =
        ParsePageFile("p.txt",
                      kHead + "screen\n 7 1 1 |  indented # not a comment  \n 8 2 3 |\nend exit\n",
                      problems)
            .sequence;
    // ASSERT, not EXPECT: the lines below dereference the optional.
    ASSERT_TRUE(sequence);
    EXPECT_TRUE(problems.empty());
    // The title and its x, 95, come from kHead's title line; the text keeps the space before the
    // colon.
    EXPECT_EQ(sequence->title, "MEMBERS :");
    EXPECT_EQ(sequence->titleX, 95);
    // The sizes are asserted before screens[0] and lines[1] are indexed.
    ASSERT_EQ(sequence->screens.size(), 1u);
    const std::vector<SourceLine>& lines = sequence->screens[0].lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "  indented # not a comment  ");
    EXPECT_EQ(lines[0].sourceLine, 5);
    EXPECT_EQ(lines[1].text, "");
    EXPECT_EQ(lines[1].row, 8);
    EXPECT_EQ(lines[1].column, 2);
    EXPECT_EQ(lines[1].colour, 3);
}

}  // namespace

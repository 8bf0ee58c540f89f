// The page compiler's checks: every broken page file is refused with the
// line and reason an editor needs, and sound ones pass untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/pages/page_codegen.h"
#include "tools/pages/page_compiler.h"
#include "tools/pages/page_parser.h"

namespace {

const std::string kHead =
    "sequence MembersPages\n"
    "menu infos\n"
    "title 95 |MEMBERS :\n";

std::vector<std::string> ProblemsOf(const std::string& text) {
    std::vector<std::string> messages;
    for (const PageProblem& problem : CheckPageFile({"p.txt", text})) {
        messages.push_back(FormatProblem(problem));
    }
    return messages;
}

struct Refusal {
    const char* what;
    std::string text;
    std::vector<std::string> expected;
};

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
    {"unknown menu", "sequence MembersPages\nmenu info\ntitle 95 |MEMBERS :\nscreen\nend exit\n",
     {"p.txt:1: sequence has no 'menu' line",
      "p.txt:2: unknown menu 'info'; use main, infos, distro or releases"}},
    {"menu, title and screens missing", "sequence MembersPages\n",
     {"p.txt:1: sequence has no 'menu' line", "p.txt:1: sequence has no 'title' line",
      "p.txt:1: sequence has no screens"}},
    {"no sequence line", "# nothing here\n",
     {"p.txt:1: no 'sequence' or 'main-menu' line in this file"}},
    {"two sequences in one file", kHead + "screen\nend exit\nsequence LegalPages\n",
     {"p.txt:6: a page file holds one sequence; MembersPages is declared at line 1"}},
    {"menu inside a screen", kHead + "screen\nmenu infos\nend exit\n",
     {"p.txt:5: 'menu' inside a screen (is 'end' missing?)"}},
    {"second title", kHead + "title 95 |MEMBERS\nscreen\nend exit\n",
     {"p.txt:4: second 'title' line; the first is at line 3"}},
    {"a byte that is not ASCII", kHead + "screen\n 7 1 1 |Caf\xC3\xA9\nend exit\n",
     {"p.txt:5: byte 0xC3 at column 12 is not ASCII; page files are plain ASCII"}},
    {"row, column and colour out of range", kHead + "screen\n 0 41 256 |Hi\n21 1 -1 |Hi\nend exit\n",
     {"p.txt:5: row 0 is outside 1..20", "p.txt:5: column 41 is outside 1..40",
      "p.txt:5: colour 256 is outside 0..255", "p.txt:5: text runs to column 42; visible characters must end by column 40",
      "p.txt:6: row 21 is outside 1..20", "p.txt:6: colour -1 is outside 0..255"}},
    {"text past column 40", kHead + "screen\n 7 38 1 |abcd\nend exit\n",
     {"p.txt:5: text runs to column 41; visible characters must end by column 40"}},
    {"characters the grid font lacks", kHead + "screen\n 7 1 1 |Cost: $5 [net]\nend exit\n",
     {"p.txt:5: the grid font has no '$' (column 7), '[' (column 10), ']' (column 14)"}},
    {"a tab in the text", kHead + "screen\n 7 1 1 |a\tb\nend exit\n",
     {"p.txt:5: the grid font has no 0x09 (column 2)"}},
    {"text on the NEXT/EXIT button", kHead + "screen\n 3 1 1 |   x\nend exit\n",
     {"p.txt:5: text runs into the NEXT/EXIT button (row 3, columns 1-4)"}},
    {"text on the MENU button",
     "sequence BbsPages\nmenu distro\ntitle 60 |DISTRO SITES :\n"
     "screen\n20 30 14 |abcdefg\nend next-menu\nscreen\nend exit\n",
     {"p.txt:5: text runs into the MENU button (row 20, columns 36-39)"}},
    {"overlapping lines", kHead + "screen\n 7 1 1 |01 - Title\n 7 6 1 |Other\nend exit\n",
     {"p.txt:6: text overlaps line 5 (row 7, columns 1-10)"}},
    {"last screen not ending with exit", kHead + "screen\nend next\n",
     {"p.txt:5: screen must end with 'exit' (the last screen)"}},
    {"infos screen ending with next-menu", kHead + "screen\nend next-menu\nscreen\nend exit\n",
     {"p.txt:5: screen must end with 'next' (not the last screen of a sequence of the infos menu)"}},
    {"releases screen ending with next",
     "sequence ProgramsPage\nmenu releases\ntitle 95 |PROGRAMS:\nscreen\nend next\nscreen\nend exit\n",
     {"p.txt:5: screen must end with 'next-menu' (not the last screen of a sequence of the releases menu)"}},
    {"main-menu sequence of two screens",
     "sequence GreetingsPage\nmenu main\ntitle 60 |GREETINGS TO :\nscreen\nend exit\nscreen\nend exit\n",
     {"p.txt:6: a sequence of the main menu has one screen"}},
    {"title characters the title font lacks",
     "sequence MembersPages\nmenu infos\ntitle 95 |Members?\nscreen\nend exit\n",
     {"p.txt:3: the title font has no 'e', 'm', 'b', 'r', 's', '?' "
      "(it has A-Z 0-9 ! ' * , - . / : [ ] and space)"}},
    {"title off the right edge",
     "sequence MembersPages\nmenu infos\ntitle 178 |MEMBERS :\nscreen\nend exit\n",
     {"p.txt:3: the title at x 178 covers pixels 178..320; the screen has 0..319"}},
    {"title off the left edge",
     "sequence MembersPages\nmenu infos\ntitle -1 |MEMBERS :\nscreen\nend exit\n",
     {"p.txt:3: the title at x -1 covers pixels -1..141; the screen has 0..319"}},
    {"empty title", "sequence MembersPages\nmenu infos\ntitle 95 |  \nscreen\nend exit\n",
     {"p.txt:3: the title is empty"}},
    {"main menu without its date line", "main-menu\ncredit |CODE\n",
     {"p.txt:1: the main menu has no 'date' line"}},
    {"main menu date without '|'", "main-menu\ndate 12 AUGUST\ncredit |CODE\n",
     {"p.txt:1: the main menu has no 'date' line", "p.txt:2: 'date' takes '|' and the text"}},
    {"second credit line", "main-menu\ndate |12 AUGUST 1995\ncredit |A\ncredit |B\n",
     {"p.txt:4: second 'credit' line; the first is at line 3"}},
    {"second main-menu line", "main-menu\nmain-menu\ndate |A\ncredit |B\n",
     {"p.txt:2: second 'main-menu' line; the first is at line 1"}},
    {"main menu texts too long for their cells",
     "main-menu\ndate |12 AUGUST 19955\ncredit |CODE+ART BY QRN CREWS\n",
     {"p.txt:2: 'date' has 15 characters; row 20 has room for 14 (columns 1-14)",
      "p.txt:3: 'credit' has 21 characters; row 20 has room for 20 (columns 21-40)"}},
    {"main menu characters the grid font lacks", "main-menu\ndate |12 AUG $95\ncredit |[QRN]\n",
     {"p.txt:2: the grid font has no '$' (column 8)",
      "p.txt:3: the grid font has no '[' (column 21), ']' (column 25)"}},
    {"a page line in the main-menu file", "main-menu\ndate |A\ncredit |B\nscreen\n",
     {"p.txt:4: 'screen' in a main-menu file; it holds 'date' and 'credit' lines"}},
    {"a main menu text in a page file", kHead + "date |A\nscreen\nend exit\n",
     {"p.txt:4: 'date' outside a main-menu file"}},
};

TEST(PageChecker, RefusesBrokenFilesWithTheirLines) {
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.what);
        EXPECT_EQ(ProblemsOf(refusal.text), refusal.expected);
    }
}

struct Acceptance {
    const char* what;
    std::string text;
};

const Acceptance kAcceptances[] = {
    {"a trailing space in column 41", kHead + "screen\n 7 1 1 |" + std::string(40, 'x') + " \nend exit\n"},
    {"text next to the NEXT/EXIT button", kHead + "screen\n 3 1 1 |    next to it\nend exit\n"},
    {"text in the MENU cells of an exit screen", kHead + "screen\n20 36 1 |MENU\nend exit\n"},
    {"lines on one row side by side", kHead + "screen\n 7 1 35 |01 -\n 7 6 129 |Title\nend exit\n"},
    {"the title ending on the last pixel",
     "sequence MembersPages\nmenu infos\ntitle 177 |MEMBERS :\nscreen\nend exit\n"},
    {"comments, blank lines, tabs and CR LF line ends",
     "# a page\r\n\r\nsequence\tMembersPages # the members\r\nmenu infos\r\n"
     "title 95 |MEMBERS :\r\nscreen\r\n\t7\t1\t1\t|Hi\r\nend exit # done\r\n"},
    {"every character the grid font draws",
     kHead + "screen\n 7 1 1 |ABCDEFGHIJKLMNOPQRSTUVWXYZ\n 8 1 1 |abcdefghijklmnopqrstuvwxyz\n"
             " 9 1 1 |0123456789 !#&'()*+,-./:=?@\\_\nend exit\n"},
    {"main menu texts filling their cells",
     "# the main menu\nmain-menu\ndate   |12 AUGUST 1995\ncredit |CODE+ART BY QRN CREW\n"},
};

TEST(PageChecker, AcceptsSoundFiles) {
    for (const Acceptance& acceptance : kAcceptances) {
        SCOPED_TRACE(acceptance.what);
        EXPECT_EQ(ProblemsOf(acceptance.text), std::vector<std::string>{});
    }
}

TEST(PageParser, KeepsTheTextAfterTheBarExactly) {
    std::vector<PageProblem> problems;
    const std::optional<SourceSequence> sequence =
        ParsePageFile("p.txt",
                      kHead + "screen\n 7 1 1 |  indented # not a comment  \n 8 2 3 |\nend exit\n",
                      problems)
            .sequence;
    ASSERT_TRUE(sequence);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(sequence->title, "MEMBERS :");
    EXPECT_EQ(sequence->titleX, 95);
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

TEST(PageCodegen, EscapesTheCharactersThatEndOrBendALiteral) {
    std::vector<PageProblem> problems;
    const std::optional<SourceSequence> sequence =
        ParsePageFile("p.txt", kHead + "screen\n 7 1 1 |C:\\QRN?" "?/\nend exit\n", problems)
            .sequence;
    ASSERT_TRUE(sequence);
    const std::string code = GeneratePageCode({*sequence});
    EXPECT_NE(code.find(R"({7, 1, 1, "C:\\QRN\?\?/"})"), std::string::npos) << code;
}

std::vector<PageFile> OnlyMembers(const std::string& menu) {
    return {{"members.txt", "sequence MembersPages\nmenu " + menu +
                                "\ntitle 95 |MEMBERS :\nscreen\nend exit\n"}};
}

TEST(PageCompiler, NamesEverySequenceThatNoFileDeclaresAndTheMissingMainMenu) {
    std::vector<PageProblem> problems;
    EXPECT_FALSE(CompilePages(OnlyMembers("infos"), problems));
    ASSERT_EQ(problems.size(), 12u);
    EXPECT_EQ(FormatProblem(problems[0]), "missing sequence ContactPages: no page file declares it");
    EXPECT_EQ(FormatProblem(problems[10]), "missing sequence GreetingsPage: no page file declares it");
    EXPECT_EQ(FormatProblem(problems[11]),
              "missing main menu texts: no page file is a 'main-menu' file");
}

TEST(PageCompiler, RefusesASecondMainMenuFile) {
    std::vector<PageFile> files = OnlyMembers("infos");
    const std::string menu = "# texts\nmain-menu\ndate |1995\ncredit |QRN\n";
    files.push_back({"menu.txt", menu});
    files.push_back({"menu2.txt", menu});
    std::vector<PageProblem> problems;
    EXPECT_FALSE(CompilePages(files, problems));
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(FormatProblem(problems[0]), "menu2.txt:2: the main menu is already declared at menu.txt:2");
    EXPECT_EQ(FormatProblem(problems.back()), "missing sequence GreetingsPage: no page file declares it");
}

TEST(PageCompiler, RefusesUnknownDuplicateAndMisfiledSequences) {
    std::vector<PageFile> files = OnlyMembers("distro");
    files.push_back({"again.txt", "sequence MembersPages\nmenu infos\ntitle 95 |MEMBERS :\n"
                                  "screen\nend exit\n"});
    files.push_back({"other.txt", "sequence MemberPages\nmenu infos\ntitle 95 |MEMBERS :\n"
                                  "screen\nend exit\n"});
    std::vector<PageProblem> problems;
    EXPECT_FALSE(CompilePages(files, problems));
    ASSERT_GE(problems.size(), 3u);
    EXPECT_EQ(FormatProblem(problems[0]), "members.txt:2: MembersPages belongs to the infos menu");
    EXPECT_EQ(FormatProblem(problems[1]),
              "again.txt:1: sequence MembersPages is already declared at members.txt:1");
    EXPECT_EQ(FormatProblem(problems[2]).rfind("other.txt:1: unknown sequence 'MemberPages'; "
                                               "the program has MembersPages, ContactPages, ",
                                               0),
              0u);
}

}  // namespace

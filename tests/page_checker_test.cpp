// The page compiler's checks: every broken page file is refused with the
// line and reason an editor needs, and sound ones pass untouched.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "issue/pages/glyph_sets.h"
#include "issue/pages/page_codegen.h"
#include "issue/pages/page_compiler.h"
#include "issue/pages/page_parser.h"

namespace {

const std::string kHead =
    "sequence MembersPages\n"
    "menu infos\n"
    "title 95 |MEMBERS :\n";

// A small catalogue: one sequence for each way of paging.
const std::string kMenus =
    "catalogue\n"
    "menu main exit 60 |QUARNEL TEAM\n"
    "item 5 70 12 71 262 80 infos |INFOS\n"
    "item 5 90 12 91 358 100 releases |RELEASES\n"
    "item 5 110 12 111 166 120 GreetingsPage |GREETINGS\n"
    "menu infos next 100 |INFOS :\n"
    "item 5 70 12 71 262 80 MembersPages |MEMBERS\n"
    "menu releases next-menu 90 |RELEASES :\n"
    "item 5 70 12 71 262 80 ProgramsPage |PROGRAMS\n";
const PageFile kCatalogue{"catalogue.txt", kMenus};

std::vector<std::string> ProblemsOf(const std::string& text) {
    std::vector<std::string> messages;
    for (const PageProblem& problem : CheckPageFile({"p.txt", text}, kCatalogue)) {
        messages.push_back(FormatProblem(problem));
    }
    return messages;
}

// Catalogue pieces: the main menu with one item on line 3, and an item
// opening MembersPages (its label follows).
const std::string kMain =
    "catalogue\nmenu main exit 60 |QUARNEL TEAM\n"
    "item 5 70 12 71 262 80 GreetingsPage |GREETINGS\n";
const std::string kItem = "item 5 90 12 91 358 100 MembersPages ";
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
     {"p.txt:2: unknown menu 'info'; the catalogue has main, infos, releases"}},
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
     "sequence ProgramsPage\nmenu releases\ntitle 95 |PROGRAMS:\n"
     "screen\n20 30 14 |abcdefg\nend next-menu\nscreen\nend exit\n",
     {"p.txt:5: text runs into the MENU button (row 20, columns 36-39)"}},
    {"text touching the header's fan",
     kHead + "screen\n 6 30 1 |abcdef\n 6 1 1 |abc    x\n 7 1 1 |" + std::string(39, 'x') + ".\nend exit\n",
     {"p.txt:5: text at column 34 touches the header's fan; row 6 has room up to column 33"}},
    {"letters and digits inking the screen's last pixel column",
     kHead + "screen\n 7 34 1 |(c) QRN\n 8 39 1 |17\n 9 37 1 |unit\n10 35 1 |trail.\n"
             "11 31 1 |2:9320/117\n12 31 1 |end here  \nend exit\n",
     {"p.txt:5: 'N' in column 40 inks the screen's last pixel column and reads as cut off; "
      "end the text by column 39 or on punctuation",
      "p.txt:6: '7' in column 40 inks the screen's last pixel column and reads as cut off; "
      "end the text by column 39 or on punctuation",
      "p.txt:9: '7' in column 40 inks the screen's last pixel column and reads as cut off; "
      "end the text by column 39 or on punctuation"}},
    {"overlapping lines", kHead + "screen\n 7 1 1 |01 - Title\n 7 6 1 |Other\nend exit\n",
     {"p.txt:6: text overlaps line 5 (row 7, columns 1-10)"}},
    {"a line starting on the last column of an earlier one",
     kHead + "screen\n 7 1 1 |Title\n 7 5 1 |x\n 8 1 1 |Title\n 8 6 1 |x\nend exit\n",
     {"p.txt:6: text overlaps line 5 (row 7, columns 1-5)"}},
    {"a line ending on the first column of an earlier one",
     kHead + "screen\n 7 5 1 |Title\n 7 1 1 |abcde\n 8 6 1 |Title\n 8 1 1 |abcde\nend exit\n",
     {"p.txt:6: text overlaps line 5 (row 7, columns 5-9)"}},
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
     "sequence MembersPages\nmenu infos\ntitle 95 |Members$\nscreen\nend exit\n",
     {"p.txt:3: the title font has no 'e', 'm', 'b', 'r', 's', '$' (it has " +
      BitmapFontCharacters(TitleFontGlyphs()) + ")"}},
    {"title off the right edge",
     "sequence MembersPages\nmenu infos\ntitle 178 |MEMBERS :\nscreen\nend exit\n",
     {"p.txt:3: the title at x 178 covers pixels 178..320; the screen has 0..319"}},
    {"title off the left edge",
     "sequence MembersPages\nmenu infos\ntitle -1 |MEMBERS :\nscreen\nend exit\n",
     {"p.txt:3: the title at x -1 covers pixels -1..141; the screen has 0..319"}},
    {"empty title", "sequence MembersPages\nmenu infos\ntitle 95 |  \nscreen\nend exit\n",
     {"p.txt:3: the title is empty"}},
    {"numbers too large for the program",
     "sequence MembersPages\nmenu infos\ntitle 2147483600 |MEMBERS :\nscreen\n"
     " 7 2147483647 1 |Kestrel\n99999999999999999999 1 1 |Kestrel\nend exit\n",
     {"p.txt:3: title x '2147483600' is outside -32768..32767",
      "p.txt:5: column '2147483647' is outside -32768..32767",
      "p.txt:6: row '99999999999999999999' is outside -32768..32767"}},
    {"numbers at the edge of the range",
     "sequence MembersPages\nmenu infos\ntitle 32767 |MEMBERS :\nscreen\n"
     " 7 32767 1 |Kestrel\nend exit\n",
     {"p.txt:3: the title at x 32767 covers pixels 32767..32909; the screen has 0..319",
      "p.txt:5: column 32767 is outside 1..40",
      "p.txt:5: text runs to column 32773; visible characters must end by column 40"}},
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
    {"main menu credit ending on a letter in column 40",
     "main-menu\ndate |12 AUGUST 1995\ncredit |CODE+ART BY QRN CREW\n",
     {"p.txt:3: 'W' in column 40 inks the screen's last pixel column and reads as cut off; "
      "end the text by column 39 or on punctuation"}},
    {"a page line in the main-menu file", "main-menu\ndate |A\ncredit |B\nscreen\n",
     {"p.txt:4: 'screen' in a main-menu file; it holds 'date' and 'credit' lines"}},
    {"a main menu text in a page file", kHead + "date |A\nscreen\nend exit\n",
     {"p.txt:4: 'date' outside a main-menu file"}},
    {"catalogue: a label with a glyph the menu font lacks", kMain + kItem + "|MEMBER$\n",
     {"p.txt:4: the menu font has no '$' (it has " + BitmapFontCharacters(MenuFontGlyphs()) + ")"}},
    {"catalogue: a label off the screen",
     kMain + "item 300 90 12 91 358 100 MembersPages |AB\n",
     {"p.txt:4: the label at (300, 90) covers pixels 300..330 across and 90..100 down; "
      "the screen has 0..319 and 0..199"}},
    {"catalogue: an empty label", kMain + kItem + "|  \n", {"p.txt:4: the label is empty"}},
    {"catalogue: hit rectangles that are no rectangle, hold the pointer's home or cover EXIT",
     kMain + "item 5 90 358 91 12 100 MembersPages |A\n" +
         "item 5 90 0 0 10 10 ContactPages |B\nitem 5 90 0 20 100 30 LegalPages |C\n",
     {"p.txt:4: the hit rectangle (358, 91, 12, 100) must have x1 < x2 and y1 < y2 within "
      "(0, 0, 640, 200)",
      "p.txt:5: the hit rectangle (0, 0, 10, 10) holds the pointer's home (1, 1), where every "
      "screen puts the pointer",
      "p.txt:6: the hit rectangle (0, 20, 100, 30) overlaps the EXIT button's (0, 19, 64, 27)"}},
    {"catalogue: numbers too large for the program",
     "catalogue\nmenu main exit 2147483600 |QUARNEL TEAM\n"
     "item 5 70 12 71 2147483647 80 GreetingsPage |GREETINGS\n",
     {"p.txt:2: title x '2147483600' is outside -32768..32767",
      "p.txt:2: menu main has 0 items; a menu has 1 to 4",
      "p.txt:3: x2 '2147483647' is outside -32768..32767"}},
    {"catalogue: items that open nothing the program has",
     kMain + "item 5 90 12 91 358 100 sports |SPORTS\n" +
         "item 5 110 12 111 166 120 Members_Pages |MEMBERS\n" +
         "item 5 130 10 130 292 140 GreetingsPage |AGAIN\n",
     {"p.txt:4: unknown menu 'sports'",
      "p.txt:5: 'Members_Pages' is neither a menu (lower case) nor a sequence (a capital, then "
      "letters and digits)",
      "p.txt:6: GreetingsPage is already opened by the item at line 3"}},
    {"catalogue: a sub-menu opening a menu",
     kMain + "item 5 90 12 91 358 100 infos |INFOS\nmenu infos next 100 |INFOS :\n"
             "item 5 70 12 71 262 80 main |MAIN\n",
     {"p.txt:6: only the main menu's items open menus, and none opens the main menu; a "
      "sub-menu's items open sequences"}},
    {"catalogue: a menu of five items", kMain + kItem + "|A\n" + kItem + "|B\n" + kItem +
                                            "|C\n" + kItem + "|D\n",
     {"p.txt:2: menu main has 5 items; a menu has 1 to 4", "p.txt:5: MembersPages is already "
      "opened by the item at line 4", "p.txt:6: MembersPages is already opened by the item at "
      "line 4", "p.txt:7: MembersPages is already opened by the item at line 4"}},
    {"catalogue: no main menu, a menu opened by nothing, a name twice, a name in capitals",
     "catalogue\nmenu infos next 100 |INFOS :\nitem 5 70 12 71 262 80 MembersPages |MEMBERS\n"
     "menu infos next 100 |INFOS :\nmenu Extra next 100 |EXTRA\n"
     "item 5 70 12 71 262 80 LegalPages |LEGAL\n",
     {"p.txt:1: the catalogue has no 'main' menu", "p.txt:2: no item opens menu infos",
      "p.txt:4: menu infos is already declared at line 2",
      "p.txt:5: menu name 'Extra' must be lower-case letters"}},
    {"catalogue: a wrong paging and a title off the screen",
     "catalogue\nmenu main stop 300 |QUARNEL TEAM\n"
     "item 5 70 12 71 262 80 GreetingsPage |GREETINGS\n",
     {"p.txt:2: unknown paging 'stop'; use next, next-menu or exit",
      "p.txt:2: the title at x 300 covers pixels 300..490; the screen has 0..319"}},
    {"catalogue: lines it does not hold",
     "catalogue\nitem 5 70 12 71 262 80 GreetingsPage |GREETINGS\n"
     "menu main exit 60 |QUARNEL TEAM\nitem 5 70 12 71 262 80 GreetingsPage |GREETINGS\n"
     "menu main exit 60\nsequence MembersPages\nitem 5 70 |A\ncatalogue\n",
     {"p.txt:2: 'item' before the first 'menu' line",
      "p.txt:5: 'menu' takes a name, how its sequences page (next, next-menu or exit), the "
      "title x, then '|' and the title",
      "p.txt:6: unknown keyword 'sequence' in the catalogue; it holds 'menu' and 'item' lines",
      "p.txt:7: 'item' takes the label's x and y, the hit rectangle x1 y1 x2 y2, what it opens, "
      "then '|' and the label",
      "p.txt:8: second 'catalogue' line; the first is at line 1"}},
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
    {"a trailing space in column 41", kHead + "screen\n 7 1 1 |" + std::string(39, 'x') + "! \nend exit\n"},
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
    {"catalogue: a label with lower-case letters, which the menu font skips",
     kMain + kItem + "|INTERNET FTPs\n"},
    {"main menu texts filling their cells",
     "# the main menu\nmain-menu\ndate   |12 AUGUST 1995\ncredit |CODE & ART BY QRN :)\n"},
};

TEST(PageChecker, AcceptsSoundFiles) {
    for (const Acceptance& acceptance : kAcceptances) {
        SCOPED_TRACE(acceptance.what);
        EXPECT_EQ(ProblemsOf(acceptance.text), std::vector<std::string>{});
    }
}

TEST(PageChecker, AcceptsTheMagazinesCatalogue) {
    std::ifstream file(NEWSMAG_SOURCE_DIR "/app/pages/catalogue.txt");
    std::ostringstream text;
    text << file.rdbuf();
    ASSERT_FALSE(text.str().empty());
    EXPECT_EQ(ProblemsOf(text.str()), std::vector<std::string>{});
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
    const std::string code = GenerateSequenceCode(*sequence);
    EXPECT_NE(code.find(R"({7, 1, 1, "C:\\QRN\?\?/"})"), std::string::npos) << code;
}

const std::string kMainMenuTexts = "# texts\nmain-menu\ndate |1995\ncredit |QRN\n";

std::vector<PageFile> OnlyMembers(const std::string& menu) {
    return {kCatalogue, {"members.txt", "sequence MembersPages\nmenu " + menu +
                                            "\ntitle 95 |MEMBERS :\nscreen\nend exit\n"}};
}

std::vector<std::string> CompileProblems(const std::vector<PageFile>& files) {
    std::vector<PageProblem> problems;
    EXPECT_FALSE(CompilePages(files, problems));
    std::vector<std::string> messages;
    for (const PageProblem& problem : problems) messages.push_back(FormatProblem(problem));
    return messages;
}

TEST(PageCompiler, NamesEverySequenceThatNoFileDeclaresAndTheMissingMainMenu) {
    EXPECT_EQ(CompileProblems(OnlyMembers("infos")),
              (std::vector<std::string>{
                  "missing sequence GreetingsPage: no page file declares it",
                  "missing sequence ProgramsPage: no page file declares it",
                  "missing main menu texts: no page file is a 'main-menu' file"}));
}

TEST(PageCompiler, RefusesASetWithoutACatalogueOrWithTwo) {
    std::vector<PageFile> files = OnlyMembers("infos");
    files.erase(files.begin());
    files.push_back({"menu.txt", kMainMenuTexts});
    EXPECT_EQ(CompileProblems(files),
              std::vector<std::string>{"missing catalogue: no page file is a 'catalogue' file"});
    files.push_back(kCatalogue);
    files.push_back({"again.txt", "# the menus\n" + kMenus});
    EXPECT_EQ(CompileProblems(files).front(),
              "again.txt:2: the catalogue is already declared at catalogue.txt:1");
}

TEST(PageCompiler, RefusesASecondMainMenuFile) {
    std::vector<PageFile> files = OnlyMembers("infos");
    files.push_back({"menu.txt", kMainMenuTexts});
    files.push_back({"menu2.txt", kMainMenuTexts});
    const std::vector<std::string> problems = CompileProblems(files);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0], "menu2.txt:2: the main menu is already declared at menu.txt:2");
    EXPECT_EQ(problems.back(), "missing sequence ProgramsPage: no page file declares it");
}

TEST(PageCompiler, RefusesUnknownDuplicateAndMisfiledSequences) {
    std::vector<PageFile> files = OnlyMembers("releases");
    files.push_back({"again.txt", "sequence MembersPages\nmenu infos\ntitle 95 |MEMBERS :\n"
                                  "screen\nend exit\n"});
    files.push_back({"other.txt", "sequence MemberPages\nmenu infos\ntitle 95 |MEMBERS :\n"
                                  "screen\nend exit\n"});
    const std::vector<std::string> problems = CompileProblems(files);
    ASSERT_GE(problems.size(), 3u);
    EXPECT_EQ(problems[0], "members.txt:2: MembersPages belongs to the infos menu");
    EXPECT_EQ(problems[1], "again.txt:1: sequence MembersPages is already declared at members.txt:1");
    EXPECT_EQ(problems[2], "other.txt:1: unknown sequence 'MemberPages'; the catalogue has "
                           "GreetingsPage, MembersPages, ProgramsPage");
}

}  // namespace

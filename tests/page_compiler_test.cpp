// The page compiler over a set of files: each sequence, the catalogue and
// the main menu texts declared once, by the right file, for a menu that
// exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "issue/pages/page_compiler.h"
#include "tests/page_files.h"

namespace {

// The text is checked on its own as p.txt against kCatalogue, and the message lists the menus that
// kMenus declares.
const Refusal kRefusals[] = {
    {"unknown menu", "sequence MembersPages\nmenu info\ntitle 95 |MEMBERS :\nscreen\nend exit\n",
     {"p.txt:2: unknown menu 'info'; the catalogue has main, infos, releases"}},
};

TEST(PageCompiler, RefusesBrokenFilesWithTheirLines) { ExpectRefused(kRefusals); }

// This is a 'main-menu' file, and its second line is where a repeat of it is reported, as
// menu2.txt:2 below shows.
const std::string kMainMenuTexts = "# texts\nmain-menu\ndate |1995\ncredit |QRN\n";

// Returns a catalogue plus one MembersPages file under the given menu; there is no main-menu file,
// and GreetingsPage and ProgramsPage stay undeclared.
std::vector<PageFile> OnlyMembers(const std::string& menu) {
    return {kCatalogue, {"members.txt", "sequence MembersPages\nmenu " + menu +
                                            "\ntitle 95 |MEMBERS :\nscreen\nend exit\n"}};
}

// Expects compilation to fail and returns the problems as formatted lines, in the order the
// compiler reported them.
std::vector<std::string> CompileProblems(const std::vector<PageFile>& files) {
    std::vector<PageProblem> problems;
    EXPECT_FALSE(CompilePages(files, BuiltInFonts(), problems));
    std::vector<std::string> messages;
    for (const PageProblem& problem : problems) messages.push_back(FormatProblem(problem));
    return messages;
}

// A sequence no file declares is said at the catalogue's item that opens it.
TEST(PageCompiler, NamesEverySequenceThatNoFileDeclaresAndTheMissingMainMenu) {
    EXPECT_EQ(CompileProblems(OnlyMembers("infos")),
              (std::vector<std::string>{
                  "catalogue.txt:5: the item 'GREETINGS' opens GreetingsPage, which no page file declares: add a "
                  "page file with the lines 'sequence GreetingsPage' and 'menu main', or remove the item",
                  "catalogue.txt:9: the item 'PROGRAMS' opens ProgramsPage, which no page file declares: add a "
                  "page file with the lines 'sequence ProgramsPage' and 'menu releases', or remove the item",
                  "missing main menu texts: no page file is a 'main-menu' file"}));
}

TEST(PageCompiler, RefusesASetWithoutACatalogueOrWithTwo) {
    std::vector<PageFile> files = OnlyMembers("infos");
    // Drops kCatalogue, which OnlyMembers puts first, and adds a main-menu file, so the missing
    // catalogue is the one problem expected.
    files.erase(files.begin());
    files.push_back({"menu.txt", kMainMenuTexts});
    EXPECT_EQ(CompileProblems(files),
              std::vector<std::string>{"missing catalogue: no page file is a 'catalogue' file"});
    files.push_back(kCatalogue);
    files.push_back({"again.txt", "# the menus\n" + kMenus});
    const std::vector<std::string> problems = CompileProblems(files);
    // The message is searched for rather than the whole list compared, since this set's other
    // problems are reported too.
    EXPECT_NE(std::find(problems.begin(), problems.end(),
                        "again.txt:2: the catalogue is already declared at catalogue.txt:1"),
              problems.end())
        << testing::PrintToString(problems);
}

TEST(PageCompiler, RefusesASecondMainMenuFile) {
    std::vector<PageFile> files = OnlyMembers("infos");
    files.push_back({"menu.txt", kMainMenuTexts});
    files.push_back({"menu2.txt", kMainMenuTexts});
    const std::vector<std::string> problems = CompileProblems(files);
    ASSERT_FALSE(problems.empty());
    EXPECT_TRUE(problems.front().starts_with("catalogue.txt:5: the item 'GREETINGS'")) << problems.front();
    EXPECT_EQ(problems.back(), "menu2.txt:2: the main menu is already declared at menu.txt:2");
}

TEST(PageCompiler, RefusesUnknownDuplicateAndMisfiledSequences) {
    // The catalogue files MembersPages under infos, so putting it under releases is the misfiled
    // case.
    std::vector<PageFile> files = OnlyMembers("releases");
    files.push_back({"again.txt", "sequence MembersPages\nmenu infos\ntitle 95 |MEMBERS :\n"
                                  "screen\nend exit\n"});
    files.push_back({"other.txt", "sequence MemberPages\nmenu infos\ntitle 95 |MEMBERS :\n"
                                  "screen\nend exit\n"});
    const std::vector<std::string> problems = CompileProblems(files);
    // After the catalogue's items whose sequences no file declares.
    ASSERT_GE(problems.size(), 5u);
    EXPECT_EQ(problems[2], "members.txt:2: MembersPages belongs to the infos menu");
    EXPECT_EQ(problems[3], "again.txt:1: sequence MembersPages is already declared at members.txt:1");
    // A misspelt name is refused as unknown rather than as undeclared, and the message lists the
    // catalogue's sequence names.
    EXPECT_EQ(problems[4], "other.txt:1: unknown sequence 'MemberPages'; the catalogue has "
                           "GreetingsPage, MembersPages, ProgramsPage");
}

}  // namespace

namespace {

// A whole set whose main menu opens GREETINGS, MEMBERS and the INFOS menu
// (with LEGAL) under the labels given: every stop's address comes from them.
std::vector<PageFile> LabelledSet(const std::string& greetings, const std::string& members,
                                  const std::string& infos) {
    // Each sequence file holds one screen with no lines that ends with exit, so only the labels
    // and their addresses can raise problems.
    const auto sequence = [](const std::string& name, const std::string& menu) {
        return "sequence " + name + "\nmenu " + menu + "\ntitle 95 |T\nscreen\nend exit\n";
    };
    // Catalogue lines run as follows: 2 is the main menu, 3 GREETINGS, 4 MEMBERS, 5 the infos
    // item, 6 the infos menu and 7 LEGAL; the expected messages cite these numbers.
    return {{"catalogue.txt", "catalogue\nmenu main exit 60 |QUARNEL TEAM\n"
                              "item 5 70 12 71 262 80 GreetingsPage |" + greetings + "\n"
                              "item 5 90 12 91 358 100 MembersPages |" + members + "\n"
                              "item 5 110 12 111 166 120 infos |" + infos + "\n"
                              "menu infos next 100 |INFOS :\n"
                              "item 5 70 12 71 262 80 LegalPages |LEGAL\n"},
            {"main.txt", kMainMenuTexts},
            {"greetings.txt", sequence("GreetingsPage", "main")},
            {"members.txt", sequence("MembersPages", "main")},
            {"legal.txt", sequence("LegalPages", "infos")}};
}

TEST(PageCompiler, RefusesLabelsWhoseStopsShareAnAddressOrAFileName) {
    // Each case changes one label, and the messages show the addresses it makes: MEMBERS and
    // MEMBERS. both give 'members', and 'a-1' and 'a/1' both make the file name 'a-1'.
    const struct {
        const char* what;
        std::string greetings, members, infos;
        std::string problem;  // none: the set passes
    } cases[] = {
        {"distinct labels", "GREETINGS", "MEMBERS", "INFOS", ""},
        {"no letter or digit", "GREETINGS", "!", "INFOS",
         "catalogue.txt:4: the item '!' gives no address: a label needs a letter or a digit"},
        {"the same words", "MEMBERS", "MEMBERS.", "INFOS",
         "catalogue.txt:4: the address 'members/1' of screen 1 of the item 'MEMBERS.' is already the "
         "address of screen 1 of the item 'MEMBERS' at line 3"},
        {"the main menu's address", "GREETINGS", "MEMBERS", "MAIN",
         "catalogue.txt:5: the address 'main' of the item 'MAIN' is already the address of the main menu "
         "at line 2"},
        {"another address, the same file", "A", "MEMBERS", "A 1",
         "catalogue.txt:5: the address 'a-1' of the item 'A 1' makes the file name 'a-1', as the address "
         "'a/1' of screen 1 of the item 'A' at line 3 does"},
        {"the archive's contents page", "GREETINGS", "MEMBERS", "INDEX",
         "catalogue.txt:5: the address 'index' of the item 'INDEX' makes the file name 'index', which "
         "the reader's archive keeps for its own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PageProblem> problems;
        // has_value tells whether a compiled result came back; the problems vector is filled
        // whether or not it did.
        const bool compiled = CompilePages(LabelledSet(c.greetings, c.members, c.infos), BuiltInFonts(), problems).has_value();
        std::vector<std::string> messages;
        for (const PageProblem& problem : problems) messages.push_back(FormatProblem(problem));
        // An expected problem must be the only one reported, and a passing set must report none at
        // all.
        EXPECT_EQ(messages, c.problem.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.problem});
        // Compilation succeeds exactly when no problem is expected.
        EXPECT_EQ(compiled, c.problem.empty());
    }
}

}  // namespace

// The page compiler over a set of files: each sequence, the catalogue and
// the main menu texts declared once, by the right file, for a menu that
// exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "issue/pages/page_compiler.h"
#include "tests/page_files.h"

namespace {

const Refusal kRefusals[] = {
    {"unknown menu", "sequence MembersPages\nmenu info\ntitle 95 |MEMBERS :\nscreen\nend exit\n",
     {"p.txt:2: unknown menu 'info'; the catalogue has main, infos, releases"}},
};

TEST(PageCompiler, RefusesBrokenFilesWithTheirLines) { ExpectRefused(kRefusals); }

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

// The catalogue's checker: menus and items the program could not show or
// follow are refused with their line and reason; the magazine's own
// catalogue passes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "issue/pages/glyph_sets.h"
#include "tests/page_files.h"

namespace {

const Refusal kRefusals[] = {
    {"catalogue: a label with a glyph the menu font lacks", kMain + kItem + "|MEMBER$\n",
     {"p.txt:4: the menu font has no '$' (it has " + BitmapFontCharacters(BuiltInFonts().menu) + ")"}},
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
};

// ExpectRefused takes the whole table, so a new refusal is added as one more entry above.
TEST(CatalogueChecker, RefusesBrokenFilesWithTheirLines) { ExpectRefused(kRefusals); }

// Files that must pass, though they look close to refused ones: lower-case letters in a label are
// accepted even though the menu font has no glyphs for them.
const Acceptance kAcceptances[] = {
    {"catalogue: a label with lower-case letters, which the menu font skips",
     kMain + kItem + "|INTERNET FTPs\n"},
};

TEST(CatalogueChecker, AcceptsSoundFiles) { ExpectAccepted(kAcceptances); }

TEST(CatalogueChecker, AcceptsTheMagazinesCatalogue) {
    // The build must define NEWSMAG_SOURCE_DIR as a string literal; adjacent literals join into
    // the file's path.
    std::ifstream file(NEWSMAG_SOURCE_DIR "/app/pages/catalogue.txt");
    std::ostringstream text;
    text << file.rdbuf();
    // Stops here if the file was not found or is empty, so an empty read cannot stand in for the
    // real catalogue.
    ASSERT_FALSE(text.str().empty());
    // An empty list of problems means every line was accepted.
    EXPECT_EQ(ProblemsOf(text.str()), std::vector<std::string>{});
}

}  // namespace

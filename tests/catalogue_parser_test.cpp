// The catalogue's parser: lines it cannot read are refused with their line
// and reason.
#include <gtest/gtest.h>

#include "tests/page_files.h"

namespace {

const Refusal kRefusals[] = {
    {"catalogue: numbers too large for the program",
     "catalogue\nmenu main exit 2147483600 |QUARNEL TEAM\n"
     "item 5 70 12 71 2147483647 80 GreetingsPage |GREETINGS\n",
     {"p.txt:2: title x '2147483600' is outside -32768..32767",
      "p.txt:2: menu main has 0 items; a menu has 1 to 4",
      "p.txt:3: x2 '2147483647' is outside -32768..32767"}},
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

// ExpectRefused runs each entry in the table, comparing every message in order.
TEST(CatalogueParser, RefusesBrokenFilesWithTheirLines) { ExpectRefused(kRefusals); }

}  // namespace

// The main menu's texts: each must fit its cells and the grid font.
#include <gtest/gtest.h>

#include "tests/page_files.h"

namespace {

// Each refusal gives a page text and the exact messages expected, with lines counted from 1 in
// p.txt. On row 20, date has 14 cells (columns 1-14) and credit has 20 (columns 21-40).
const Refusal kRefusals[] = {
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
};

TEST(MainMenuChecker, RefusesBrokenFilesWithTheirLines) { ExpectRefused(kRefusals); }

// The credit has exactly 20 characters and ends on ')' in column 40, punctuation the third refusal
// allows. The date fills its 14 cells, and padding before '|' is accepted.
const Acceptance kAcceptances[] = {
    {"main menu texts filling their cells",
     "# the main menu\nmain-menu\ndate   |12 AUGUST 1995\ncredit |CODE & ART BY QRN :)\n"},
};

TEST(MainMenuChecker, AcceptsSoundFiles) { ExpectAccepted(kAcceptances); }

}  // namespace

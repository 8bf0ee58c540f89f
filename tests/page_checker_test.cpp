// The page checker: every page that would not show as written (off the
// grid, over a button or the header, overlapping, paged wrongly) is refused
// with the line and reason an editor needs, and sound ones pass untouched.
#include <gtest/gtest.h>

#include "issue/pages/glyph_sets.h"
#include "tests/page_files.h"

namespace {

// Each refusal is a name, a page file, and the messages the checker must give, each prefixed with
// the file and the line it blames. kHead supplies the first three lines, so the first line after
// "screen" is p.txt:5. Worked columns: "Hi" at column 41 runs to 42, "abcd" at 38 runs to 41, and
// in "Cost: $5 [net]" the '$', '[' and ']' sit in columns 7, 10 and 14. Overlaps count shared end
// columns: "Title" at column 1 covers 1-5, so an "x" at 5 overlaps while one at 6 does not.
const Refusal kRefusals[] = {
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
      BitmapFontCharacters(BuiltInFonts().title) + ")"}},
    {"title off the right edge",
     "sequence MembersPages\nmenu infos\ntitle 178 |MEMBERS :\nscreen\nend exit\n",
     {"p.txt:3: the title at x 178 covers pixels 178..320; the screen has 0..319"}},
    {"title off the left edge",
     "sequence MembersPages\nmenu infos\ntitle -1 |MEMBERS :\nscreen\nend exit\n",
     {"p.txt:3: the title at x -1 covers pixels -1..141; the screen has 0..319"}},
    {"empty title", "sequence MembersPages\nmenu infos\ntitle 95 |  \nscreen\nend exit\n",
     {"p.txt:3: the title is empty"}},
    {"numbers at the edge of the range",
     "sequence MembersPages\nmenu infos\ntitle 32767 |MEMBERS :\nscreen\n"
     " 7 32767 1 |Kestrel\nend exit\n",
     {"p.txt:3: the title at x 32767 covers pixels 32767..32909; the screen has 0..319",
      "p.txt:5: column 32767 is outside 1..40",
      "p.txt:5: text runs to column 32773; visible characters must end by column 40"}},
};

// Of the last-pixel cases, only 'N' and the '7's in column 40 are reported; the 't' of "unit", the
// '.' of "trail." and the trailing spaces of "end here  " also reach column 40 without a
// complaint. The title cases follow from a title 143 pixels wide: x 178 covers 178..320, one past
// 319, and 32767 gives 32767..32909 with no wrap.
TEST(PageChecker, RefusesBrokenFilesWithTheirLines) { ExpectRefused(kRefusals); }

// Accepted files must pass with no message. A space may sit in column 41 because only visible
// characters must end by column 40, and text may start at column 5, just right of the NEXT/EXIT
// button's columns 1-4. The MENU cells are free on a screen that ends with exit, unlike the
// next-menu screen refused above.
const Acceptance kAcceptances[] = {
    {"a trailing space in column 41", kHead + "screen\n 7 1 1 |" + std::string(39, 'x') + "! \nend exit\n"},
    {"text next to the NEXT/EXIT button", kHead + "screen\n 3 1 1 |    next to it\nend exit\n"},
    {"text in the MENU cells of an exit screen", kHead + "screen\n20 36 1 |MENU\nend exit\n"},
    {"lines on one row side by side", kHead + "screen\n 7 1 35 |01 -\n 7 6 129 |Title\nend exit\n"},
    {"the title ending on the last pixel",
     "sequence MembersPages\nmenu infos\ntitle 177 |MEMBERS :\nscreen\nend exit\n"},
    {"every character the grid font draws",
     kHead + "screen\n 7 1 1 |ABCDEFGHIJKLMNOPQRSTUVWXYZ\n 8 1 1 |abcdefghijklmnopqrstuvwxyz\n"
             " 9 1 1 |0123456789 !#&'()*+,-./:=?@\\_\nend exit\n"},
};

// A title at x 177 ends exactly on pixel 319, one pixel left of the refused 178, and the last text
// row lists the punctuation the grid font does draw.
TEST(PageChecker, AcceptsSoundFiles) { ExpectAccepted(kAcceptances); }

}  // namespace

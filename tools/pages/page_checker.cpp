#include "tools/pages/page_checker.h"

#include <string_view>

#include "tools/pages/glyph_sets.h"

namespace {

// Rows and columns count from 1, so valid rows are 1..20 and valid columns 1..40.
constexpr int kRows = 20;
constexpr int kColumns = 40;
constexpr int kScreenWidth = 320;
constexpr int kTitleAdvance = 16;      // pixels from one title glyph to the next
// One pixel narrower than the advance, so the last glyph ends at x + lastIndex * 16 + 14.
constexpr int kTitleGlyphWidth = 15;

// Inclusive cells on one row; a visible character on them is reported.
struct ButtonCells {
    int row, firstColumn, lastColumn;
    const char* name;
};
// Checked on every screen.
constexpr ButtonCells kNextExitButton{3, 1, 4, "NEXT/EXIT"};
// Checked only on screens that end with next-menu.
constexpr ButtonCells kMenuButton{20, 36, 39, "MENU"};

struct KnownSequence {
    std::string_view name;
    PageMenu menu;
};
// Their order sets the order of the "missing sequence" problems and of the names listed for an
// unknown sequence; CheckCatalogue's declared vector is indexed in the same order.
constexpr KnownSequence kKnownSequences[] = {
    {"MembersPages", PageMenu::Infos},       {"ContactPages", PageMenu::Infos},
    {"LegalPages", PageMenu::Infos},         {"FansClubPage", PageMenu::Infos},
    {"BbsPages", PageMenu::Distro},          {"FtpPages", PageMenu::Distro},
    {"SdcPage", PageMenu::Distro},           {"ProgramsPage", PageMenu::Releases},
    {"Tracks1994Pages", PageMenu::Releases}, {"Tracks1995Pages", PageMenu::Releases},
    {"NewReleasesPage", PageMenu::Releases}, {"GreetingsPage", PageMenu::Main},
};

// The words match those the parser accepts for menus, and EndingWord's match its endings.
const char* MenuWord(PageMenu menu) {
    switch (menu) {
    case PageMenu::Main: return "main";
    case PageMenu::Infos: return "infos";
    case PageMenu::Distro: return "distro";
    case PageMenu::Releases: return "releases";
    }
    return "?";
}

const char* EndingWord(ScreenEnding ending) {
    switch (ending) {
    case ScreenEnding::NextWait: return "next";
    case ScreenEnding::NextMenuWait: return "next-menu";
    case ScreenEnding::ExitWait: return "exit";
    }
    return "?";
}

// The columns from the first to the last visible (non-space) character; a
// line of spaces has none.
struct Span {
    // first 0 with last -1 is the empty span.
    int first = 0, last = -1;
    bool Empty() const { return last < first; }
};

Span VisibleSpan(const SourceLine& line) {
    // A line at column 5 with text "  AB " gives indexes 2..3, so the span is 7..8.
    const std::size_t first = line.text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const std::size_t last = line.text.find_last_not_of(' ');
    return {line.column + static_cast<int>(first), line.column + static_cast<int>(last)};
}

// Only non-space characters count, so spaces may lie on a button's cells.
bool HasVisibleCharacterIn(const SourceLine& line, int firstColumn, int lastColumn) {
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        const int column = line.column + static_cast<int>(i);
        if (line.text[i] != ' ' && column >= firstColumn && column <= lastColumn) return true;
    }
    return false;
}

void Report(std::vector<PageProblem>& problems, const SourceSequence& sequence, int line,
            std::string message) {
    problems.push_back({sequence.file, line, std::move(message)});
}

void CheckRange(std::vector<PageProblem>& problems, const SourceSequence& sequence,
                const SourceLine& line, const char* what, int value, int low, int high) {
    if (value < low || value > high) {
        Report(problems, sequence, line.sourceLine,
               std::string(what) + " " + std::to_string(value) + " is outside " +
                   std::to_string(low) + ".." + std::to_string(high));
    }
}

void CheckGlyphs(std::vector<PageProblem>& problems, const SourceSequence& sequence,
                 const SourceLine& line) {
    const std::string missing = GridFontLacks(line.text, line.column);
    if (!missing.empty()) {
        Report(problems, sequence, line.sourceLine, "the grid font has no " + missing);
    }
}

void CheckButton(std::vector<PageProblem>& problems, const SourceSequence& sequence,
                 const SourceLine& line, const ButtonCells& button) {
    if (line.row == button.row &&
        HasVisibleCharacterIn(line, button.firstColumn, button.lastColumn)) {
        Report(problems, sequence, line.sourceLine,
               std::string("text runs into the ") + button.name + " button (row " +
                   std::to_string(button.row) + ", columns " +
                   std::to_string(button.firstColumn) + "-" + std::to_string(button.lastColumn) +
                   ")");
    }
}

void CheckLine(std::vector<PageProblem>& problems, const SourceSequence& sequence,
               const SourceScreen& screen, const SourceLine& line) {
    // Each check reports on its own, so one line can yield several problems.
    CheckRange(problems, sequence, line, "row", line.row, 1, kRows);
    CheckRange(problems, sequence, line, "column", line.column, 1, kColumns);
    CheckRange(problems, sequence, line, "colour", line.colour, 0, 255);
    CheckGlyphs(problems, sequence, line);
    const Span span = VisibleSpan(line);
    // Only visible characters count, so trailing spaces past column 40 pass; "ABCD" at column 38
    // ends at 41 and is reported.
    if (!span.Empty() && span.last > kColumns) {
        Report(problems, sequence, line.sourceLine,
               "text runs to column " + std::to_string(span.last) +
                   "; visible characters must end by column 40");
    }
    CheckButton(problems, sequence, line, kNextExitButton);
    // Only screens that end with next-menu reserve the MENU button's cells.
    if (screen.ending == ScreenEnding::NextMenuWait) {
        CheckButton(problems, sequence, line, kMenuButton);
    }
}

void CheckOverlaps(std::vector<PageProblem>& problems, const SourceSequence& sequence,
                   const SourceScreen& screen) {
    // Each pair of lines on one row is compared once, and the problem is reported on the later
    // line, naming the earlier one.
    for (std::size_t later = 0; later < screen.lines.size(); ++later) {
        const SourceLine& line = screen.lines[later];
        const Span span = VisibleSpan(line);
        for (std::size_t earlier = 0; earlier < later && !span.Empty(); ++earlier) {
            const SourceLine& other = screen.lines[earlier];
            const Span otherSpan = VisibleSpan(other);
            if (other.row != line.row || otherSpan.Empty()) continue;
            // Inclusive spans overlap when each starts no later than the other ends; 5..9 and
            // 9..12 share column 9.
            if (span.first <= otherSpan.last && otherSpan.first <= span.last) {
                Report(problems, sequence, line.sourceLine,
                       "text overlaps line " + std::to_string(other.sourceLine) +
                           " (row " + std::to_string(line.row) + ", columns " +
                           std::to_string(otherSpan.first) + "-" +
                           std::to_string(otherSpan.last) + ")");
            }
        }
    }
}

// The ending of every screen but the last; a sequence of the main menu has
// only one screen.
ScreenEnding InnerEnding(PageMenu menu) {
    // Infos steps with next; distro and releases keep the MENU button with next-menu. A main
    // sequence never gets here, because its single screen is the last.
    return menu == PageMenu::Infos ? ScreenEnding::NextWait : ScreenEnding::NextMenuWait;
}

void CheckEndings(std::vector<PageProblem>& problems, const SourceSequence& sequence) {
    // Without a menu the wanted endings are unknown; the parser has already reported the missing
    // or unknown menu.
    if (!sequence.menu) return;
    const std::size_t count = sequence.screens.size();
    // Reported once, at the second screen's line, and the endings are then not checked.
    if (*sequence.menu == PageMenu::Main && count > 1) {
        Report(problems, sequence, sequence.screens[1].sourceLine,
               "a sequence of the main menu has one screen");
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const SourceScreen& screen = sequence.screens[i];
        // A screen with no ending or an unknown one was already reported by the parser.
        if (!screen.ending) continue;
        const bool last = i + 1 == count;
        // A three-screen distro sequence must end next-menu, next-menu, exit.
        const ScreenEnding wanted = last ? ScreenEnding::ExitWait : InnerEnding(*sequence.menu);
        if (*screen.ending == wanted) continue;
        std::string message = "screen must end with '" + std::string(EndingWord(wanted)) + "'";
        message += last ? std::string(" (the last screen)")
                        : std::string(" (not the last screen of a sequence of the ") +
                              MenuWord(*sequence.menu) + " menu)";
        Report(problems, sequence, screen.endLine, message);
    }
}

void CheckTitle(std::vector<PageProblem>& problems, const SourceSequence& sequence) {
    // No title x means there was no valid title line, and the parser reported it.
    if (!sequence.titleX) return;
    const std::string& title = sequence.title;
    const int line = sequence.titleLine;
    std::string missing;
    for (std::size_t i = 0; i < title.size(); ++i) {
        // find returns the first occurrence, so a character the font lacks is named once however
        // often it appears.
        if (TitleFontDraws(title[i]) || title.find(title[i]) < i) continue;
        missing += (missing.empty() ? "" : ", ") + ShownCharacter(title[i]);
    }
    if (!missing.empty()) {
        Report(problems, sequence, line,
               "the title font has no " + missing + " (it has " + kTitleFontCharacters + ")");
    }
    // Trailing spaces do not count toward the right edge; leading spaces do, because last is
    // counted from the title's start.
    const std::size_t last = title.find_last_not_of(' ');
    if (last == std::string::npos) {
        Report(problems, sequence, line, "the title is empty");
        return;
    }
    const int x = *sequence.titleX;
    // x 100 with "NEWS": last is 3, so the edge is 100 + 48 + 14 = 162.
    const int rightEdge = x + static_cast<int>(last) * kTitleAdvance + kTitleGlyphWidth - 1;
    if (x < 0 || rightEdge >= kScreenWidth) {
        Report(problems, sequence, line,
               "the title at x " + std::to_string(x) + " covers pixels " + std::to_string(x) +
                   ".." + std::to_string(rightEdge) + "; the screen has 0..319");
    }
}

}  // namespace

void CheckSequenceLayout(const SourceSequence& sequence, std::vector<PageProblem>& problems) {
    // All checks run and add their problems; their order here does not matter, because the
    // compiler sorts problems by file and line.
    CheckTitle(problems, sequence);
    for (const SourceScreen& screen : sequence.screens) {
        for (const SourceLine& line : screen.lines) CheckLine(problems, sequence, screen, line);
        CheckOverlaps(problems, sequence, screen);
    }
    CheckEndings(problems, sequence);
}

void CheckCatalogue(const std::vector<SourceSequence>& sequences,
                    std::vector<PageProblem>& problems) {
    // Parallel to kKnownSequences: the first sequence seen with each name, or null while none has
    // been seen.
    std::vector<const SourceSequence*> declared(std::size(kKnownSequences), nullptr);
    for (const SourceSequence& sequence : sequences) {
        std::size_t index = 0;
        while (index < declared.size() && kKnownSequences[index].name != sequence.name) ++index;
        if (index == declared.size()) {
            std::string names;
            for (const KnownSequence& known : kKnownSequences) {
                names += names.empty() ? "" : ", ";
                names += known.name;
            }
            Report(problems, sequence, sequence.sourceLine,
                   "unknown sequence '" + sequence.name + "'; the program has " + names);
            continue;
        }
        // A later duplicate is reported against the first one in input order and skips the menu
        // check.
        if (const SourceSequence* first = declared[index]) {
            Report(problems, sequence, sequence.sourceLine,
                   "sequence " + sequence.name + " is already declared at " + first->file + ":" +
                       std::to_string(first->sourceLine));
            continue;
        }
        declared[index] = &sequence;
        const PageMenu menu = kKnownSequences[index].menu;
        // A sequence without a menu is not reported here, because the parser did.
        if (sequence.menu && *sequence.menu != menu) {
            Report(problems, sequence, sequence.menuLine,
                   sequence.name + " belongs to the " + MenuWord(menu) + " menu");
        }
    }
    for (std::size_t index = 0; index < declared.size(); ++index) {
        if (!declared[index]) {
            problems.push_back({"", 0,
                                "missing sequence " + std::string(kKnownSequences[index].name) +
                                    ": no page file declares it"});
        }
    }
}

/*
 * Checks the layout of one page sequence on the text grid and in the header. CheckSequenceLayout
 * checks the title first. It then checks each line of each screen for ranges, the grid font, the
 * right edge, the header's fan and the button cells, then the overlaps within each screen, and
 * finally how the screens end against the menu's paging. Every finding is appended to problems
 * with the sequence's file and a source line. No check stops the others, so one line may get
 * several problems.
 */
#include "issue/pages/page_checker.h"

#include <string_view>

#include "app/layout.h"
#include "dos/platform.h"
#include "issue/pages/ending_words.h"
#include "issue/pages/fan_reach.h"
#include "issue/pages/glyph_sets.h"
#include "lib/cli/quoted_text.h"

namespace {

// The cells a button's word takes, for messages.
struct ButtonCells {
    // Held by reference, so a ButtonCells may only name places that outlive it, as the constants
    // below do.
    const ButtonPlace& place;
    const char* name;
};
constexpr ButtonCells kNextExitCells{kNextExitPlace, "NEXT/EXIT"};
constexpr ButtonCells kMenuCells{kMenuPlace, "MENU"};

// The columns from the first to the last visible (non-space) character; a
// line of spaces has none. Wide enough for any line length.
struct Span {
    // The defaults 0..-1 form the empty span. long long keeps column plus offset from overflowing
    // on long texts.
    long long first = 0, last = -1;
    bool Empty() const { return last < first; }
};

Span VisibleSpan(const SourceLine& line) {
    const std::size_t first = line.text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const std::size_t last = line.text.find_last_not_of(' ');
    // For example, column 5 and text "  ab " give indexes 2 and 3, so the span is columns 7..8.
    return {line.column + static_cast<long long>(first), line.column + static_cast<long long>(last)};
}

// Calls each with the column of every visible character of the line.
template <typename Each>
void ForEachVisibleColumn(const SourceLine& line, Each each) {
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        // Spaces are skipped, so blanks may pass over a button or the fan.
        if (line.text[i] != ' ') each(line.column + static_cast<long long>(i));
    }
}

void Report(std::vector<PageProblem>& problems, const SourceSequence& sequence, int line,
            std::string message) {
    problems.push_back({sequence.file, line, std::move(message)});
}

void CheckRange(std::vector<PageProblem>& problems, const SourceSequence& sequence,
                const SourceLine& line, const char* what, int value, int low, int high) {
    // An out-of-range value is reported, but the line's other checks still run.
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
    // The button's word fills kButtonWordLength cells, starting at its column on its row.
    const int first = button.place.column, last = first + kButtonWordLength - 1;
    bool onButton = false;
    ForEachVisibleColumn(line, [&](long long column) {
        onButton = onButton || (column >= first && column <= last);
    });
    // Only a visible character on the button's own row counts; spaces over the cells are allowed.
    if (line.row == button.place.row && onButton) {
        Report(problems, sequence, line.sourceLine,
               std::string("text runs into the ") + button.name + " button (row " +
                   std::to_string(button.place.row) + ", columns " + std::to_string(first) + "-" +
                   std::to_string(last) + ")");
    }
}

// The last column of a header row whose cell keeps clear of the fan.
long long RoomBesideTheFan(long long row) {
    // Counts columns from 1 while the next one stays clear. The result is the last clear column: 0
    // when column 1 already touches the fan, and at most kGridColumns.
    long long column = 0;
    while (column < kGridColumns && !GridCellTouchesFan(row, column + 1)) ++column;
    return column;
}

void CheckFan(std::vector<PageProblem>& problems, const SourceSequence& sequence,
              const SourceLine& line) {
    long long touching = 0;
    ForEachVisibleColumn(line, [&](long long column) {
        // Keeps the first touching column; 0 stands for none found.
        if (!touching && GridCellTouchesFan(line.row, column)) touching = column;
    });
    if (!touching) return;
    Report(problems, sequence, line.sourceLine,
           "text at column " + std::to_string(touching) + " touches the header's fan; row " +
               std::to_string(line.row) + " has room up to column " +
               std::to_string(RoomBesideTheFan(line.row)));
}

void CheckLine(std::vector<PageProblem>& problems, const SourceSequence& sequence,
               const SourceScreen& screen, const SourceLine& line) {
    CheckRange(problems, sequence, line, "row", line.row, 1, kGridRows);
    CheckRange(problems, sequence, line, "column", line.column, 1, kGridColumns);
    CheckRange(problems, sequence, line, "colour", line.colour, 0, 255);
    CheckGlyphs(problems, sequence, line);
    const Span span = VisibleSpan(line);
    // Only the last visible character must fit, so trailing spaces may run past the grid.
    if (!span.Empty() && span.last > kGridColumns) {
        Report(problems, sequence, line.sourceLine,
               "text runs to column " + std::to_string(span.last) +
                   "; visible characters must end by column " + std::to_string(kGridColumns));
    }
    if (std::string edge = RightEdgeProblem(line.text, line.column); !edge.empty()) {
        Report(problems, sequence, line.sourceLine, std::move(edge));
    }
    CheckFan(problems, sequence, line);
    CheckButton(problems, sequence, line, kNextExitCells);
    // Only screens that end with NextMenuWait must keep the MENU cells clear.
    if (screen.ending == ScreenEnding::NextMenuWait) {
        CheckButton(problems, sequence, line, kMenuCells);
    }
}

void CheckOverlaps(std::vector<PageProblem>& problems, const SourceSequence& sequence,
                   const SourceScreen& screen) {
    // Each pair of lines on one row is compared once. The problem goes at the later line and names
    // the earlier line's source line.
    for (std::size_t later = 0; later < screen.lines.size(); ++later) {
        const SourceLine& line = screen.lines[later];
        const Span span = VisibleSpan(line);
        for (std::size_t earlier = 0; earlier < later && !span.Empty(); ++earlier) {
            const SourceLine& other = screen.lines[earlier];
            const Span otherSpan = VisibleSpan(other);
            if (other.row != line.row || otherSpan.Empty()) continue;
            // The spans are closed intervals. For example, earlier 3..8 and later 8..12 overlap
            // because 8 <= 8 and 3 <= 12.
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

void CheckTitle(std::vector<PageProblem>& problems, const SourceSequence& sequence,
                const BitmapFontGlyphs& titleFont) {
    // An empty title x comes from a missing title line or a bad x, and the parser reports both.
    if (!sequence.titleX) return;
    for (std::string& message : TitleProblems(titleFont, *sequence.titleX, sequence.title)) {
        Report(problems, sequence, sequence.titleLine, std::move(message));
    }
}

void CheckEndings(std::vector<PageProblem>& problems, const SourceSequence& sequence,
                  std::optional<ScreenEnding> paging) {
    const std::size_t count = sequence.screens.size();
    // ExitWait paging means the menu's sequences have one screen. A longer sequence gets a single
    // problem at its second screen and no per-screen ending checks.
    if (paging == ScreenEnding::ExitWait && count > 1) {
        Report(problems, sequence, sequence.screens[1].sourceLine,
               "a sequence of the " + ShownName(sequence.menu) + " menu has one screen");
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const SourceScreen& screen = sequence.screens[i];
        const bool last = i + 1 == count;
        // Screens with no known ending were already reported by the parser. Inner screens go
        // unchecked when the menu, and so its paging, is unknown.
        if (!screen.ending || (!last && !paging)) continue;
        // The last screen must end with ExitWait; every other screen must match the menu's paging.
        const ScreenEnding wanted = last ? ScreenEnding::ExitWait : *paging;
        if (*screen.ending == wanted) continue;
        std::string message = "screen must end with '" + std::string(WordsOf(wanted).word) + "'";
        message += last ? std::string(" (the last screen)")
                        : " (not the last screen of a sequence of the " + ShownName(sequence.menu) + " menu)";
        Report(problems, sequence, screen.endLine, message);
    }
}

}  // namespace

std::vector<std::string> TitleProblems(const BitmapFontGlyphs& font, int x, std::string_view title) {
    std::vector<std::string> problems;
    // Lists the glyphs the font lacks together with every glyph it has, so a replacement can be
    // picked.
    const std::string missing = BitmapFontLacks(font, title, false);
    if (!missing.empty()) {
        problems.push_back("the title font has no " + missing + " (it has " +
                           BitmapFontCharacters(font) + ")");
    }
    const long long right = BitmapTextRight(font, x, title);
    // A right edge left of x means the title draws no pixels. Otherwise every pixel from x to
    // right must lie on the screen.
    if (right < x) {
        problems.push_back("the title is empty");
    } else if (x < 0 || right >= kScreenWidth) {
        problems.push_back("the title at x " + std::to_string(x) + " covers pixels " +
                           std::to_string(x) + ".." + std::to_string(right) +
                           "; the screen has 0.." + std::to_string(kScreenWidth - 1));
    }
    return problems;
}

void CheckSequenceLayout(const SourceSequence& sequence, std::optional<ScreenEnding> paging,
                         const BitmapFontGlyphs& titleFont, std::vector<PageProblem>& problems) {
    // The title comes first, then the lines and overlaps of each screen, then the endings, so
    // within a sequence the problems come out roughly in file order.
    CheckTitle(problems, sequence, titleFont);
    for (const SourceScreen& screen : sequence.screens) {
        for (const SourceLine& line : screen.lines) CheckLine(problems, sequence, screen, line);
        CheckOverlaps(problems, sequence, screen);
    }
    CheckEndings(problems, sequence, paging);
}

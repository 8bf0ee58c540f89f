/*
 * Parses one page file, line by line, into either a page sequence or the main menu's texts. Each
 * malformed line is reported as a problem and parsing goes on. ParseLine routes each line by its
 * first field to a handler. Every handler shares the ParseState, which holds the sequence or main
 * menu being built, whether a screen is open and whether parsing has stopped. After the last line,
 * ParsePageFile closes an unended screen and reports missing parts. A file in which no line reads
 * as a page line gets one problem in place of all its others.
 */
#include "issue/pages/page_parser.h"

#include "issue/pages/ending_words.h"
#include "issue/pages/main_menu_slots.h"
#include "issue/pages/source_lines.h"
#include "lib/cli/quoted_text.h"

namespace {

// Holds references to the caller's file name and problem list, so it must not outlive one
// ParsePageFile call.
struct ParseState {
    const std::string& file;
    std::vector<PageProblem>& problems;
    std::optional<SourceSequence> sequence;
    std::optional<SourceMainMenu> mainMenu;
    bool screenOpen = false;
    bool stopped = false;  // the rest of the file is not read
    bool pageLines = false;  // a line reads as a page file's
    int lineNumber = 0;
};

void Report(ParseState& state, int line, std::string message) {
    state.problems.push_back({state.file, line, std::move(message)});
}

void Report(ParseState& state, std::string message) {
    Report(state, state.lineNumber, std::move(message));
}

std::string Quoted(std::string_view field) { return QuotedText(field); }

SourceScreen* OpenScreen(ParseState& state) {
    // A screen is open only between a screen line and its end, so the last of the screens is the
    // open one.
    return state.screenOpen ? &state.sequence->screens.back() : nullptr;
}

// A keyword of the sequence's head (menu, title) may not stand in a screen.
bool InSequenceHead(ParseState& state, std::string_view keyword) {
    if (!state.sequence) {
        Report(state, Quoted(keyword) + " before the 'sequence' line");
        return false;
    }
    if (state.screenOpen) {
        Report(state, Quoted(keyword) + " inside a screen (is 'end' missing?)");
        return false;
    }
    return true;
}

// A file declares one sequence or the main menu's texts, once.
bool DeclaresNothingYet(ParseState& state) {
    // A second sequence or main-menu line is refused, and the file keeps the first one it
    // declared.
    if (state.sequence) {
        Report(state, "a page file holds one sequence; " + state.sequence->name +
                          " is declared at line " + std::to_string(state.sequence->sourceLine));
        return false;
    }
    if (state.mainMenu) {
        Report(state, "second 'main-menu' line; the first is at line " +
                          std::to_string(state.mainMenu->sourceLine));
        return false;
    }
    return true;
}

void ParseSequence(ParseState& state, const LineParts& parts) {
    if (parts.fields.size() != 2 || parts.text) {
        Report(state, "'sequence' takes one name and nothing else");
        return;
    }
    if (!DeclaresNothingYet(state)) return;
    state.sequence = SourceSequence{};
    state.sequence->file = state.file;
    state.sequence->sourceLine = state.lineNumber;
    state.sequence->name = std::string(parts.fields[1]);
}

void ParseMenu(ParseState& state, const LineParts& parts) {
    if (!InSequenceHead(state, "menu")) return;
    if (parts.fields.size() != 2 || parts.text) {
        Report(state, "'menu' takes the name of the menu that opens the sequence");
        return;
    }
    // A menuLine of 0 means no menu line has been seen yet. A second menu line is refused and the
    // first is kept.
    if (state.sequence->menuLine != 0) {
        Report(state, "second 'menu' line; the first is at line " +
                          std::to_string(state.sequence->menuLine));
        return;
    }
    state.sequence->menu = std::string(parts.fields[1]);
    state.sequence->menuLine = state.lineNumber;
}

void ParseTitle(ParseState& state, const LineParts& parts) {
    if (!InSequenceHead(state, "title")) return;
    if (parts.fields.size() != 2 || !parts.text) {
        Report(state, "'title' takes the title x, then '|' and the title text");
        return;
    }
    if (state.sequence->titleLine != 0) {
        Report(state, "second 'title' line; the first is at line " +
                          std::to_string(state.sequence->titleLine));
        return;
    }
    // A title with a wrong x is still the sequence's title: only the x is
    // reported, and the title's own checks wait for a sound x.
    std::string problem;
    // A bad x leaves titleX empty and is reported. The title text and line are still kept, so no
    // "no 'title' line" problem follows.
    state.sequence->titleX = NumberField("title x", parts.fields[1], problem);
    if (!problem.empty()) Report(state, problem);
    state.sequence->title = std::string(*parts.text);
    state.sequence->titleLine = state.lineNumber;
}

void ReportUnendedScreen(ParseState& state) {
    // Reported at the screen's own line rather than the current one, and the screen is then
    // closed.
    Report(state, OpenScreen(state)->sourceLine, "screen has no 'end'");
    state.screenOpen = false;
}

void ParseScreen(ParseState& state, const LineParts& parts) {
    if (!state.sequence) {
        Report(state, "'screen' before the 'sequence' line");
        return;
    }
    // Extra fields are reported, but the screen still opens.
    if (parts.fields.size() != 1 || parts.text) Report(state, "'screen' takes nothing else");
    if (state.screenOpen) ReportUnendedScreen(state);
    // At the limit, the rest of the file is not read. This gives one problem instead of one for
    // each further screen and line.
    if (state.sequence->screens.size() == kMostScreensPerSequence) {
        Report(state, "screen " + std::to_string(kMostScreensPerSequence + 1) + " of the sequence; a sequence has at most " +
                          std::to_string(kMostScreensPerSequence));
        state.stopped = true;
        return;
    }
    SourceScreen screen;
    screen.sourceLine = state.lineNumber;
    state.sequence->screens.push_back(std::move(screen));
    state.screenOpen = true;
}

void ParseEnd(ParseState& state, const LineParts& parts) {
    SourceScreen* screen = OpenScreen(state);
    if (!screen) {
        Report(state, "'end' outside a screen");
        return;
    }
    // The screen closes even when its ending word is bad, so the lines after it are not blamed as
    // being inside it.
    state.screenOpen = false;
    screen->endLine = state.lineNumber;
    if (parts.fields.size() != 2 || parts.text) {
        Report(state, "'end' takes one of " + EndingChoices());
        return;
    }
    screen->ending = EndingNamed(parts.fields[1]);
    // An unknown word leaves ending empty, and the ending checks then skip that screen.
    if (!screen->ending) {
        Report(state, "unknown ending " + Quoted(parts.fields[1]) + "; use " + EndingChoices());
    }
}

void ParseTextLine(ParseState& state, const LineParts& parts) {
    SourceScreen* screen = OpenScreen(state);
    if (!screen) {
        Report(state, "text line outside a screen");
        return;
    }
    if (!parts.text) {
        Report(state, "text line needs '|' before its text");
        return;
    }
    if (parts.fields.size() != 3) {
        Report(state, "text line needs row, column and colour before '|'");
        return;
    }
    static constexpr const char* kFieldNames[] = {"row", "column", "colour"};
    int values[3] = {};
    bool numbers = true;
    // All three fields are parsed before the line is given up, so each bad field gets its own
    // problem.
    for (int i = 0; i < 3; ++i) {
        std::string problem;
        const std::optional<int> value = NumberField(kFieldNames[i], parts.fields[i], problem);
        if (!value) {
            Report(state, problem);
            numbers = false;
        }
        // The 0 only fills the slot; a line with any bad field is dropped below.
        values[i] = value.value_or(0);
    }
    if (!numbers) return;
    screen->lines.push_back({state.lineNumber, values[0], values[1], values[2],
                             std::string(*parts.text)});
}

void ParseMainMenu(ParseState& state, const LineParts& parts) {
    if (parts.fields.size() != 1 || parts.text) {
        Report(state, "'main-menu' takes nothing else");
        return;
    }
    if (!DeclaresNothingYet(state)) return;
    state.mainMenu = SourceMainMenu{};
    state.mainMenu->file = state.file;
    state.mainMenu->sourceLine = state.lineNumber;
}

void ParseMenuText(ParseState& state, const LineParts& parts, const MainMenuSlot& slot) {
    const std::string keyword = Quoted(slot.keyword);
    if (!state.mainMenu) {
        Report(state, keyword + " outside a main-menu file");
        return;
    }
    if (parts.fields.size() != 1 || !parts.text) {
        Report(state, keyword + " takes '|' and the text");
        return;
    }
    // Selects date or credit through the slot's member pointer, so both keywords share one
    // handler.
    SourceMenuText& text = (*state.mainMenu).*slot.text;
    if (text.sourceLine != 0) {
        Report(state, "second " + keyword + " line; the first is at line " +
                          std::to_string(text.sourceLine));
        return;
    }
    // A nonzero sourceLine marks the text as present for the duplicate and missing-text checks.
    text = {state.lineNumber, std::string(*parts.text)};
}

const MainMenuSlot* MainMenuSlotNamed(std::string_view keyword) {
    for (const MainMenuSlot& slot : kMainMenuSlots) {
        if (keyword == slot.keyword) return &slot;
    }
    return nullptr;
}

void ParseLine(ParseState& state, std::string_view line) {
    if (state.stopped) return;
    if (const std::string problem = NonAsciiProblem(line); !problem.empty()) {
        Report(state, problem);
        return;
    }
    const LineParts parts = SplitLine(line);
    if (parts.fields.empty()) {
        // A line with only '|' text has no row, column or colour.
        if (parts.text) Report(state, "text line needs row, column and colour before '|'");
        return;
    }
    const std::string_view keyword = parts.fields.front();
    const MainMenuSlot* slot = MainMenuSlotNamed(keyword);
    // Once a file has declared the main menu, any keyword other than a slot keyword or main-menu
    // gets one problem. This test runs before the sequence keywords are dispatched.
    if (state.mainMenu && !slot && keyword != "main-menu") {
        Report(state, Quoted(keyword) + " in a main-menu file; it holds 'date' and 'credit' lines");
    } else if (slot) {
        ParseMenuText(state, parts, *slot);
    } else if (keyword == "main-menu") {
        ParseMainMenu(state, parts);
    } else if (keyword == "sequence") {
        ParseSequence(state, parts);
    } else if (keyword == "menu") {
        ParseMenu(state, parts);
    } else if (keyword == "title") {
        ParseTitle(state, parts);
    } else if (keyword == "screen") {
        ParseScreen(state, parts);
    } else if (keyword == "end") {
        ParseEnd(state, parts);
    } else if (StartsLikeANumber(keyword)) {
        // Reached when the first field starts like a number. ParseTextLine reports any fault, but
        // a line without a '|' does not count as a page line.
        ParseTextLine(state, parts);
        // A note's "- item" or "1. item" is no page file's line; a text
        // line has its '|'.
        if (!parts.text) return;
    } else {
        // An unknown keyword does not count as a page line, so a notes file full of them is
        // reduced to the single problem at the end.
        Report(state, "unknown keyword " + Quoted(keyword));
        return;
    }
    // Any known keyword counts as a page line, even when its line had a problem.
    state.pageLines = true;
}

void ReportMissingMenuTexts(ParseState& state) {
    for (const MainMenuSlot& slot : kMainMenuSlots) {
        // A slot with sourceLine 0 never had its line; the problem goes at the main-menu line.
        if (((*state.mainMenu).*slot.text).sourceLine == 0) {
            Report(state, state.mainMenu->sourceLine,
                   "the main menu has no " + Quoted(slot.keyword) + " line");
        }
    }
}

void ReportMissingHead(ParseState& state) {
    const SourceSequence& sequence = *state.sequence;
    // Missing head parts are reported at the sequence line, since they have no line of their own.
    if (sequence.menuLine == 0) Report(state, sequence.sourceLine, "sequence has no 'menu' line");
    if (sequence.titleLine == 0) Report(state, sequence.sourceLine, "sequence has no 'title' line");
    if (sequence.screens.empty()) Report(state, sequence.sourceLine, "sequence has no screens");
}

}  // namespace

ParsedPageFile ParsePageFile(const std::string& file, std::string_view text,
                             std::vector<PageProblem>& problems) {
    // The problem count taken before parsing lets the notes case below drop only this file's
    // problems.
    const std::size_t before = problems.size();
    ParseState state{file, problems, std::nullopt, std::nullopt};
    ForEachLine(text, [&state](int number, std::string_view line) {
        state.lineNumber = number;
        ParseLine(state, line);
    });
    // A screen still open at the end of the file gets its "screen has no 'end'" problem here.
    if (state.screenOpen) ReportUnendedScreen(state);
    if (state.sequence) ReportMissingHead(state);
    if (state.mainMenu) ReportMissingMenuTexts(state);
    if (!state.pageLines) {
        // Notes kept beside the pages: one problem that says why they are
        // read at all, instead of one for each of their lines.
        problems.resize(before);
        Report(state, 1,
               "no line of this file is a page file's, yet every .txt file in the pages folder is read as a "
               "page file: keep notes under a name the programs skip, such as notes.md or .notes.txt");
    } else if (!state.sequence && !state.mainMenu) {
        // Some lines read as page lines, yet none declared what the file holds.
        Report(state, 1, "no 'sequence' or 'main-menu' line in this file");
    }
    return {std::move(state.sequence), std::move(state.mainMenu)};
}

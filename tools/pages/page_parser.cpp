/*
 * Parses one page file line by line into either a SourceSequence or a SourceMainMenu, reporting
 * each problem with its line number instead of stopping. ParsePageFile splits the text into lines
 * and hands each one to ParseLine. ParseLine splits it into fields and text and dispatches on the
 * first field, and every keyword handler reads and changes one ParseState. After the last line,
 * ParsePageFile reports what was left open or never given: an unended screen, missing head lines
 * or missing menu texts.
 */
#include "tools/pages/page_parser.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "tools/common/quoted_text.h"
#include "tools/pages/main_menu_slots.h"

namespace {

// One per file and shared by every handler; problems refers to the caller's vector, so reports
// land there directly.
struct ParseState {
    const std::string& file;
    std::vector<PageProblem>& problems;
    std::optional<SourceSequence> sequence;
    std::optional<SourceMainMenu> mainMenu;
    // True from a screen line to its end line; while it is true, the open screen is the last of
    // sequence->screens.
    bool screenOpen = false;
    // The 1-based number of the line being parsed; zero before the first line.
    int lineNumber = 0;
};

// The fields before the first '|' (a '#' there starts a comment) and the
// text after it, kept exactly, spaces and '#' included.
struct LineParts {
    std::vector<std::string_view> fields;
    std::optional<std::string_view> text;
};

LineParts SplitLine(std::string_view line) {
    LineParts parts;
    const std::size_t bar = line.find('|');
    const std::size_t hash = line.find('#');
    std::string_view head = line;
    // npos compares greater than any position, so a '#' with no '|' still cuts a comment, and a
    // '|' before any '#' keeps the '#' in the text. "3 5 15 |A # B" gives fields 3, 5, 15 and text
    // "A # B"; "# x | y" gives neither fields nor text.
    if (hash < bar) {
        head = line.substr(0, hash);
    } else if (bar != std::string_view::npos) {
        head = line.substr(0, bar);
        parts.text = line.substr(bar + 1);
    }
    std::size_t pos = 0;
    // Fields are runs of characters other than space and tab, so none is empty.
    while (pos < head.size()) {
        pos = head.find_first_not_of(" \t", pos);
        if (pos == std::string_view::npos) break;
        const std::size_t stop = std::min(head.find_first_of(" \t", pos), head.size());
        parts.fields.push_back(head.substr(pos, stop - pos));
        pos = stop;
    }
    return parts;
}

std::optional<int> ParseNumber(std::string_view field) {
    int value = 0;
    // The whole field must be digits with an optional '-': "12a", "+5" and values out of int's
    // range all give no number.
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc{} || end != field.data() + field.size()) return std::nullopt;
    return value;
}

void Report(ParseState& state, int line, std::string message) {
    state.problems.push_back({state.file, line, std::move(message)});
}

void Report(ParseState& state, std::string message) {
    Report(state, state.lineNumber, std::move(message));
}

std::string Quoted(std::string_view field) { return QuotedText(field); }

SourceScreen* OpenScreen(ParseState& state) {
    // Null before any screen line and after a screen's end.
    return state.screenOpen ? &state.sequence->screens.back() : nullptr;
}

// A keyword of the sequence's head (menu, title) may not stand in a screen.
bool InSequenceHead(ParseState& state, std::string_view keyword) {
    if (!state.sequence) {
        Report(state, Quoted(keyword) + " before the 'sequence' line");
        return false;
    }
    // A menu or title line after a screen's end is still accepted; only an open screen refuses it.
    if (state.screenOpen) {
        Report(state, Quoted(keyword) + " inside a screen (is 'end' missing?)");
        return false;
    }
    return true;
}

// A file declares one sequence or the main menu's texts, once.
bool DeclaresNothingYet(ParseState& state) {
    // Catches a second sequence line, and a main-menu line after a sequence; a sequence line after
    // main-menu is caught earlier, in ParseLine.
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
    // The shape is checked before the duplicate, so a malformed second sequence line reports only
    // its shape.
    if (parts.fields.size() != 2 || parts.text) {
        Report(state, "'sequence' takes one name and nothing else");
        return;
    }
    if (!DeclaresNothingYet(state)) return;
    state.sequence = SourceSequence{};
    state.sequence->file = state.file;
    state.sequence->sourceLine = state.lineNumber;
    // Only the name is kept; whether the program knows it is checked across files in
    // CheckCatalogue.
    state.sequence->name = std::string(parts.fields[1]);
}

std::optional<PageMenu> MenuNamed(std::string_view name) {
    if (name == "main") return PageMenu::Main;
    if (name == "infos") return PageMenu::Infos;
    if (name == "distro") return PageMenu::Distro;
    if (name == "releases") return PageMenu::Releases;
    return std::nullopt;
}

void ParseMenu(ParseState& state, const LineParts& parts) {
    if (!InSequenceHead(state, "menu")) return;
    if (parts.fields.size() != 2 || parts.text) {
        Report(state, "'menu' takes one of main, infos, distro, releases");
        return;
    }
    const std::optional<PageMenu> menu = MenuNamed(parts.fields[1]);
    if (!menu) {
        Report(state, "unknown menu " + Quoted(parts.fields[1]) +
                          "; use main, infos, distro or releases");
        return;
    }
    // A valid second menu line is refused, and the first one is kept.
    if (state.sequence->menuLine != 0) {
        Report(state, "second 'menu' line; the first is at line " +
                          std::to_string(state.sequence->menuLine));
        return;
    }
    state.sequence->menu = menu;
    state.sequence->menuLine = state.lineNumber;
}

void ParseTitle(ParseState& state, const LineParts& parts) {
    if (!InSequenceHead(state, "title")) return;
    // The title text is kept exactly, leading and trailing spaces included, and CheckTitle
    // measures it.
    if (parts.fields.size() != 2 || !parts.text) {
        Report(state, "'title' takes the title x, then '|' and the title text");
        return;
    }
    const std::optional<int> x = ParseNumber(parts.fields[1]);
    if (!x) {
        Report(state, "title x " + Quoted(parts.fields[1]) + " is not a number");
        return;
    }
    if (state.sequence->titleLine != 0) {
        Report(state, "second 'title' line; the first is at line " +
                          std::to_string(state.sequence->titleLine));
        return;
    }
    state.sequence->titleX = x;
    state.sequence->title = std::string(*parts.text);
    state.sequence->titleLine = state.lineNumber;
}

void ReportUnendedScreen(ParseState& state) {
    // Requires an open screen; the problem points at that screen's own line, not the current one.
    Report(state, OpenScreen(state)->sourceLine, "screen has no 'end'");
    state.screenOpen = false;
}

void ParseScreen(ParseState& state, const LineParts& parts) {
    if (!state.sequence) {
        Report(state, "'screen' before the 'sequence' line");
        return;
    }
    // A malformed screen line still opens a screen, so the lines after it are parsed instead of
    // being reported as outside a screen.
    if (parts.fields.size() != 1 || parts.text) Report(state, "'screen' takes nothing else");
    // An open screen is reported and closed before the new one starts.
    if (state.screenOpen) ReportUnendedScreen(state);
    SourceScreen screen;
    screen.sourceLine = state.lineNumber;
    state.sequence->screens.push_back(std::move(screen));
    state.screenOpen = true;
}

std::optional<ScreenEnding> EndingNamed(std::string_view name) {
    if (name == "next") return ScreenEnding::NextWait;
    if (name == "next-menu") return ScreenEnding::NextMenuWait;
    if (name == "exit") return ScreenEnding::ExitWait;
    return std::nullopt;
}

void ParseEnd(ParseState& state, const LineParts& parts) {
    SourceScreen* screen = OpenScreen(state);
    if (!screen) {
        Report(state, "'end' outside a screen");
        return;
    }
    // The screen closes and records its end line even when the ending is malformed, so the
    // following lines do not fall into it. Its ending then stays empty, and CheckEndings skips it.
    state.screenOpen = false;
    screen->endLine = state.lineNumber;
    if (parts.fields.size() != 2 || parts.text) {
        Report(state, "'end' takes one of next, next-menu, exit");
        return;
    }
    screen->ending = EndingNamed(parts.fields[1]);
    if (!screen->ending) {
        Report(state, "unknown ending " + Quoted(parts.fields[1]) +
                          "; use next, next-menu or exit");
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
    // All three fields are tried, so each bad one is reported; the line is kept only when all are
    // numbers, and their ranges are checked later by CheckLine.
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> value = ParseNumber(parts.fields[i]);
        if (!value) {
            Report(state, std::string(kFieldNames[i]) + " " + Quoted(parts.fields[i]) +
                              " is not a number");
            numbers = false;
        }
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
    // slot.text is a pointer to member naming which SourceMenuText of the menu this keyword fills.
    SourceMenuText& text = (*state.mainMenu).*slot.text;
    if (text.sourceLine != 0) {
        Report(state, "second " + keyword + " line; the first is at line " +
                          std::to_string(text.sourceLine));
        return;
    }
    // A non-zero source line marks the slot as filled.
    text = {state.lineNumber, std::string(*parts.text)};
}

const MainMenuSlot* MainMenuSlotNamed(std::string_view keyword) {
    for (const MainMenuSlot& slot : kMainMenuSlots) {
        if (keyword == slot.keyword) return &slot;
    }
    return nullptr;
}

bool StartsLikeANumber(std::string_view field) {
    // Safe because SplitLine never yields an empty field. '+' is accepted so that a field such as
    // "+5" reaches ParseTextLine and is reported as not a number rather than as an unknown
    // keyword.
    const char first = field.front();
    return (first >= '0' && first <= '9') || first == '-' || first == '+';
}

void ParseLine(ParseState& state, std::string_view line) {
    // A byte above 127 drops the whole line after one report; the column is the byte's 1-based
    // position.
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte > 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", byte);
            Report(state, "byte " + std::string(hex) + " at column " + std::to_string(i + 1) +
                              " is not ASCII; page files are plain ASCII");
            return;
        }
    }
    const LineParts parts = SplitLine(line);
    // Blank and comment-only lines are skipped; a '|' with nothing before it is a text line
    // without its fields.
    if (parts.fields.empty()) {
        if (parts.text) Report(state, "text line needs row, column and colour before '|'");
        return;
    }
    const std::string_view keyword = parts.fields.front();
    const MainMenuSlot* slot = MainMenuSlotNamed(keyword);
    // In a main-menu file only slot keywords and main-menu pass, and ParseMainMenu reports a
    // second main-menu. Slots are looked up first, so in a sequence file a slot keyword reaches
    // ParseMenuText and is reported there.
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
        ParseTextLine(state, parts);
    } else {
        Report(state, "unknown keyword " + Quoted(keyword));
    }
}

void ReportMissingMenuTexts(ParseState& state) {
    for (const MainMenuSlot& slot : kMainMenuSlots) {
        if (((*state.mainMenu).*slot.text).sourceLine == 0) {
            Report(state, state.mainMenu->sourceLine,
                   "the main menu has no " + Quoted(slot.keyword) + " line");
        }
    }
}

void ReportMissingHead(ParseState& state) {
    const SourceSequence& sequence = *state.sequence;
    // All three are reported against the sequence line.
    if (sequence.menuLine == 0) Report(state, sequence.sourceLine, "sequence has no 'menu' line");
    if (sequence.titleLine == 0) Report(state, sequence.sourceLine, "sequence has no 'title' line");
    if (sequence.screens.empty()) Report(state, sequence.sourceLine, "sequence has no screens");
}

}  // namespace

ParsedPageFile ParsePageFile(const std::string& file, std::string_view text,
                             std::vector<PageProblem>& problems) {
    // Aggregate order: file, problems, sequence, main menu; screenOpen and lineNumber keep their
    // defaults.
    ParseState state{file, problems, std::nullopt, std::nullopt};
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A last line without a newline is still parsed, and a final newline adds no empty line,
        // because pos then equals the size.
        const std::size_t newline = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, newline - pos);
        // Editors on DOS and Windows end lines with CR LF; the CR is no text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++state.lineNumber;
        ParseLine(state, line);
        pos = newline + 1;
    }
    // An unended last screen is reported at its screen line.
    if (state.screenOpen) ReportUnendedScreen(state);
    if (state.sequence) ReportMissingHead(state);
    if (state.mainMenu) ReportMissingMenuTexts(state);
    if (!state.sequence && !state.mainMenu) {
        Report(state, 1, "no 'sequence' or 'main-menu' line in this file");
    }
    return {std::move(state.sequence), std::move(state.mainMenu)};
}

/*
 * Reads the catalogue text line by line into a SourceCatalogue and reports each syntax problem
 * with the file name and line number. ParseCatalogueFile sets lineNumber before handing each line
 * to ParseLine, so every Report carries the right line. ParseLine dispatches on the first field to
 * the catalogue, menu or item handling. Items attach to the most recent menu, so order matters,
 * and an item before any menu is refused. Parsing continues past problems and returns whatever
 * parsed, so the checks can still run on it.
 */
#include "issue/pages/catalogue_parser.h"

#include "issue/pages/ending_words.h"
#include "issue/pages/source_lines.h"
#include "lib/cli/quoted_text.h"

namespace {

struct CatalogueParse {
    SourceCatalogue catalogue;
    std::vector<PageProblem>& problems;
    int lineNumber = 0;

    void Report(std::string message) {
        problems.push_back({catalogue.file, lineNumber, std::move(message)});
    }
};

// The numbers of fields[first..], named for messages; false when one is
// not a number in range (each such field is reported).
bool ParseNumbers(CatalogueParse& state, const LineParts& parts, std::size_t first,
                  std::initializer_list<std::pair<const char*, int*>> targets) {
    bool numbers = true;
    std::size_t index = first;
    for (const auto& [what, target] : targets) {
        std::string problem;
        // index advances once per target, so the targets read consecutive fields from first. The
        // callers' field-count tests ensure those fields exist. Every bad field is reported, not
        // only the first.
        if (const std::optional<int> value = NumberField(what, parts.fields[index++], problem)) {
            *target = *value;
        } else {
            state.Report(problem);
            numbers = false;
        }
    }
    return numbers;
}

void ParseMenu(CatalogueParse& state, const LineParts& parts) {
    // The four fields are the keyword, the name, the paging word and the title x; the title
    // follows '|'.
    if (parts.fields.size() != 4 || !parts.text) {
        state.Report("'menu' takes a name, how its sequences page (" + EndingChoices() +
                     "), the title x, then '|' and the title");
        return;
    }
    SourceMenu menu;
    menu.sourceLine = state.lineNumber;
    menu.name = std::string(parts.fields[1]);
    menu.title = std::string(*parts.text);
    const std::optional<ScreenEnding> paging = EndingNamed(parts.fields[2]);
    if (!paging) {
        state.Report("unknown paging " + QuotedText(parts.fields[2]) + "; use " + EndingChoices());
    }
    // An unknown paging word has already been reported; ExitWait only gives the kept menu a value.
    menu.paging = paging.value_or(ScreenEnding::ExitWait);
    // The menu is kept even when a field is wrong, so that its items can
    // be checked and no item is reported as outside a menu.
    ParseNumbers(state, parts, 3, {{"title x", &menu.titleX}});
    state.catalogue.menus.push_back(std::move(menu));
}

void ParseItem(CatalogueParse& state, const LineParts& parts) {
    if (state.catalogue.menus.empty()) {
        state.Report("'item' before the first 'menu' line");
        return;
    }
    // The eight fields are the keyword, the label x and y, x1, y1, x2, y2 and the target; the
    // label follows '|'.
    if (parts.fields.size() != 8 || !parts.text) {
        state.Report("'item' takes the label's x and y, the hit rectangle x1 y1 x2 y2, what it "
                     "opens, then '|' and the label");
        return;
    }
    SourceItem item;
    item.sourceLine = state.lineNumber;
    item.opens = std::string(parts.fields[7]);
    item.label = std::string(*parts.text);
    // Unlike a menu, an item is kept only when all six numbers parse, so an item with a bad number
    // gets no further checks.
    if (ParseNumbers(state, parts, 1,
                     {{"label x", &item.x}, {"label y", &item.y}, {"x1", &item.x1},
                      {"y1", &item.y1}, {"x2", &item.x2}, {"y2", &item.y2}})) {
        state.catalogue.menus.back().items.push_back(std::move(item));
    }
}

void ParseLine(CatalogueParse& state, std::string_view line) {
    // A line with a non-ASCII character is dropped whole, before splitting.
    if (const std::string problem = NonAsciiProblem(line); !problem.empty()) {
        state.Report(problem);
        return;
    }
    const LineParts parts = SplitLine(line);
    // A line with no fields is ignored, unless it has text after '|' and no keyword.
    if (parts.fields.empty()) {
        if (parts.text) state.Report("a line needs a keyword before '|'");
        return;
    }
    const std::string_view keyword = parts.fields.front();
    if (keyword == "catalogue") {
        // sourceLine stays 0 until the first catalogue line is seen, so any later catalogue line
        // is refused.
        if (state.catalogue.sourceLine != 0) {
            state.Report("second 'catalogue' line; the first is at line " +
                         std::to_string(state.catalogue.sourceLine));
            return;
        }
        // Extra content is reported, but the line still counts as the catalogue line.
        if (parts.fields.size() != 1 || parts.text) state.Report("'catalogue' takes nothing else");
        state.catalogue.sourceLine = state.lineNumber;
    } else if (keyword == "menu") {
        ParseMenu(state, parts);
    } else if (keyword == "item") {
        ParseItem(state, parts);
    } else {
        state.Report("unknown keyword " + QuotedText(keyword) +
                     " in the catalogue; it holds 'menu' and 'item' lines");
    }
}

}  // namespace

// Only the first line that has a field decides. ForEachLine visits every line, so the decided flag
// makes the later lines do nothing. Empty text, or text with only blank lines, gives false.
bool DeclaresCatalogue(std::string_view text) {
    bool found = false, decided = false;
    ForEachLine(text, [&](int, std::string_view line) {
        if (decided) return;
        const LineParts parts = SplitLine(line);
        if (parts.fields.empty()) return;
        decided = true;
        found = parts.fields.front() == "catalogue";
    });
    return found;
}

SourceCatalogue ParseCatalogueFile(const std::string& file, std::string_view text,
                                   std::vector<PageProblem>& problems) {
    CatalogueParse state{{file, 0, {}}, problems};
    ForEachLine(text, [&state](int number, std::string_view line) {
        state.lineNumber = number;
        ParseLine(state, line);
    });
    return std::move(state.catalogue);
}

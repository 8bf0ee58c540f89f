/*
 * Parses a set of page files, checks them one by one and against each other, and hands a passing
 * set to the code generator or to the run-time issue form. ReadFile sorts each file into a PageSet
 * by whether it declares a catalogue, and checks what one file can show on its own. CheckedSet
 * then checks the sequences against the first catalogue, requires exactly one catalogue and one
 * main menu, and sorts all problems by file and line. Any problem at all withholds the set, so
 * CompilePages and ReadPages build only from a set that passed.
 */
#include "issue/pages/page_compiler.h"

#include <algorithm>

#include "issue/pages/address_checker.h"
#include "issue/pages/catalogue_checker.h"
#include "issue/pages/catalogue_parser.h"
#include "issue/pages/issue_texts.h"
#include "issue/pages/main_menu_checker.h"
#include "issue/pages/page_checker.h"
#include "issue/pages/page_codegen.h"
#include "issue/pages/page_parser.h"
#include "issue/pages/source_lines.h"
#include "lib/cli/quoted_text.h"

namespace {

// Everything the files of a set declare.
struct PageSet {
    std::vector<SourceSequence> sequences;
    std::vector<SourceMainMenu> mainMenus;
    std::vector<SourceCatalogue> catalogues;
};

// Parses the file into the set and checks what needs no other file.
void ReadFile(const PageFile& file, const PageFonts& fonts, PageSet& set, std::vector<PageProblem>& problems) {
    if (std::string problem = CrAloneProblem(file.text); !problem.empty()) {
        problems.push_back({file.name, 1, std::move(problem)});
        return;
    }
    if (DeclaresCatalogue(file.text)) {
        set.catalogues.push_back(ParseCatalogueFile(file.name, file.text, problems));
        // The catalogue is checked as soon as it is parsed; its checks against the sequences wait
        // for the whole set.
        CheckCatalogue(set.catalogues.back(), fonts, problems);
        return;
    }
    ParsedPageFile parsed = ParsePageFile(file.name, file.text, problems);
    if (parsed.sequence) set.sequences.push_back(std::move(*parsed.sequence));
    if (parsed.mainMenu) {
        CheckMainMenuLayout(*parsed.mainMenu, problems);
        set.mainMenus.push_back(std::move(*parsed.mainMenu));
    }
}

// The sequences' layout, their endings by the paging of their menus.
void CheckSequences(const PageSet& set, const SourceCatalogue* catalogue, const PageFonts& fonts,
                    std::vector<PageProblem>& problems) {
    for (const SourceSequence& sequence : set.sequences) {
        std::optional<ScreenEnding> paging;
        // Without a catalogue, paging stays empty, so only the last screen's ending is checked.
        if (catalogue != nullptr) paging = PagingOf(*catalogue, sequence.menu);
        // The parser already reported any sequence with no menu line. Only a named but unknown
        // menu is reported here, with a list of every menu the catalogue has.
        if (catalogue != nullptr && !paging && sequence.menuLine != 0) {
            std::string names;
            for (const SourceMenu& menu : catalogue->menus) {
                names += (names.empty() ? "" : ", ") + ShownName(menu.name);
            }
            problems.push_back({sequence.file, sequence.menuLine,
                                "unknown menu " + QuotedText(sequence.menu) +
                                    "; the catalogue has " + names});
        }
        CheckSequenceLayout(sequence, paging, fonts.title, problems);
    }
}

// Exactly one file of the set declares the thing; reports a missing one
// and every one after the first.
template <typename Declared>
void CheckDeclaredOnce(const std::vector<Declared>& found, const std::string& missing,
                       const std::string& what, const std::string& keyword,
                       std::vector<PageProblem>& problems) {
    if (found.empty()) {
        problems.push_back(
            {"", 0, "missing " + missing + ": no page file is a '" + keyword + "' file"});
        return;
    }
    // Each duplicate is reported at its own file and line and points back to the first
    // declaration, which is the one the set keeps using.
    for (std::size_t i = 1; i < found.size(); ++i) {
        problems.push_back({found[i].file, found[i].sourceLine,
                            "the " + what + " is already declared at " + found.front().file +
                                ":" + std::to_string(found.front().sourceLine)});
    }
}

void SortProblems(const std::vector<PageFile>& files, std::vector<PageProblem>& problems) {
    const auto fileOrder = [&files](const PageProblem& problem) {
        const auto found = std::find_if(files.begin(), files.end(), [&](const PageFile& file) {
            return file.name == problem.file;
        });
        // A problem whose file is not in the set, such as a whole-set problem, gets files.size()
        // and so sorts after every file.
        return found - files.begin();
    };
    // The sort is stable, so problems at the same file and line keep the order in which the checks
    // found them.
    std::stable_sort(problems.begin(), problems.end(),
                     [&](const PageProblem& a, const PageProblem& b) {
                         const auto orderA = fileOrder(a), orderB = fileOrder(b);
                         return orderA != orderB ? orderA < orderB : a.line < b.line;
                     });
}

}  // namespace

std::string FormatProblem(const PageProblem& problem) {
    if (problem.file.empty()) return problem.message;
    return problem.file + ":" + std::to_string(problem.line) + ": " + problem.message;
}

std::vector<PageProblem> CheckPageFile(const PageFile& file, const PageFile& catalogue, const PageFonts& fonts) {
    std::vector<PageProblem> problems, catalogueProblems;
    // The catalogue's own problems are collected separately and not returned. Only its menus are
    // used, to judge this file's endings and menu name.
    const SourceCatalogue menus = ParseCatalogueFile(catalogue.name, catalogue.text, catalogueProblems);
    PageSet set;
    ReadFile(file, fonts, set, problems);
    CheckSequences(set, &menus, fonts, problems);
    SortProblems({file}, problems);
    return problems;
}

namespace {

// The set when it passed every check; otherwise nothing, with every problem
// added to problems.
std::optional<PageSet> CheckedSet(const std::vector<PageFile>& files, const PageFonts& fonts,
                                  std::vector<PageProblem>& problems) {
    std::vector<PageProblem> found;
    PageSet set;
    for (const PageFile& file : files) ReadFile(file, fonts, set, found);
    // When several catalogues are declared, the first is used and the rest are reported as
    // duplicates below.
    const SourceCatalogue* catalogue = set.catalogues.empty() ? nullptr : &set.catalogues.front();
    CheckSequences(set, catalogue, fonts, found);
    CheckDeclaredOnce(set.catalogues, "catalogue", "catalogue", "catalogue", found);
    if (catalogue != nullptr) {
        CheckSequencesAgainst(*catalogue, set.sequences, found);
        CheckAddresses(*catalogue, set.sequences, found);
    }
    CheckDeclaredOnce(set.mainMenus, "main menu texts", "main menu", "main-menu", found);
    SortProblems(files, found);
    // Problems reach the caller only on failure, already sorted, and are added after whatever the
    // caller's list held before.
    if (!found.empty()) {
        problems.insert(problems.end(), found.begin(), found.end());
        return std::nullopt;
    }
    return set;
}

}  // namespace

std::optional<std::string> CompilePages(const std::vector<PageFile>& files, const PageFonts& fonts,
                                        std::vector<PageProblem>& problems) {
    const std::optional<PageSet> set = CheckedSet(files, fonts, problems);
    if (!set) return std::nullopt;
    // A set that passed has exactly one catalogue and one main menu, because a lack of either is
    // reported as a problem.
    return GenerateCode(set->catalogues.front(), set->sequences, set->mainMenus.front());
}

std::optional<IssueTexts> ReadPages(const std::vector<PageFile>& files, const PageFonts& fonts,
                                    std::vector<PageProblem>& problems) {
    const std::optional<PageSet> set = CheckedSet(files, fonts, problems);
    if (!set) return std::nullopt;
    return IssueTextsOf(set->catalogues.front(), set->sequences, set->mainMenus.front());
}

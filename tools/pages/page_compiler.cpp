/*
 * Drives the parser and the checkers over page files and orders the problems they report.
 * ReadAndCheck parses one file and runs the layout checks on whatever was parsed. CheckPageFile
 * stops there, while CompilePages also runs the checks across all files and generates code only
 * when no problem was found.
 */
#include "tools/pages/page_compiler.h"

#include <algorithm>

#include "tools/pages/main_menu_checker.h"
#include "tools/pages/page_checker.h"
#include "tools/pages/page_codegen.h"
#include "tools/pages/page_parser.h"

namespace {

ParsedPageFile ReadAndCheck(const PageFile& file, std::vector<PageProblem>& problems) {
    ParsedPageFile parsed = ParsePageFile(file.name, file.text, problems);
    // Layout checks run even when the parse reported problems, as long as a sequence or menu came
    // out of it.
    if (parsed.sequence) CheckSequenceLayout(*parsed.sequence, problems);
    if (parsed.mainMenu) CheckMainMenuLayout(*parsed.mainMenu, problems);
    return parsed;
}

void SortProblems(const std::vector<PageFile>& files, std::vector<PageProblem>& problems) {
    // A problem ranks by the index of its file in files; a name not among them, such as the empty
    // one, ranks files.size(), after every file.
    const auto fileOrder = [&files](const PageProblem& problem) {
        const auto found = std::find_if(files.begin(), files.end(), [&](const PageFile& file) {
            return file.name == problem.file;
        });
        return found - files.begin();
    };
    // Stable, so problems with the same file and line keep the order in which the checks found
    // them.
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

std::vector<PageProblem> CheckPageFile(const PageFile& file) {
    std::vector<PageProblem> problems;
    ReadAndCheck(file, problems);
    SortProblems({file}, problems);
    return problems;
}

std::optional<std::string> CompilePages(const std::vector<PageFile>& files,
                                        std::vector<PageProblem>& problems) {
    // Collected apart, so that problems already in the caller's vector are neither sorted nor
    // counted.
    std::vector<PageProblem> found;
    std::vector<SourceSequence> sequences;
    std::vector<SourceMainMenu> mainMenus;
    for (const PageFile& file : files) {
        ParsedPageFile parsed = ReadAndCheck(file, found);
        if (parsed.sequence) sequences.push_back(std::move(*parsed.sequence));
        if (parsed.mainMenu) mainMenus.push_back(std::move(*parsed.mainMenu));
    }
    CheckCatalogue(sequences, found);
    CheckMainMenuCatalogue(mainMenus, found);
    SortProblems(files, found);
    if (!found.empty()) {
        problems.insert(problems.end(), found.begin(), found.end());
        return std::nullopt;
    }
    // mainMenus is not empty here: having no main menu adds a catalogue problem and returns
    // earlier.
    return GeneratePageCode(sequences) + GenerateMainMenuCode(mainMenus.front());
}

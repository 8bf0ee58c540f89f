#include "tools/pages/page_compiler.h"

#include <algorithm>

#include "tools/pages/page_checker.h"
#include "tools/pages/page_codegen.h"
#include "tools/pages/page_parser.h"

namespace {

std::optional<SourceSequence> ReadAndCheck(const PageFile& file,
                                           std::vector<PageProblem>& problems) {
    std::optional<SourceSequence> sequence = ParsePageFile(file.name, file.text, problems);
    if (sequence) CheckSequenceLayout(*sequence, problems);
    return sequence;
}

void SortProblems(const std::vector<PageFile>& files, std::vector<PageProblem>& problems) {
    const auto fileOrder = [&files](const PageProblem& problem) {
        const auto found = std::find_if(files.begin(), files.end(), [&](const PageFile& file) {
            return file.name == problem.file;
        });
        return found - files.begin();
    };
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
    std::vector<PageProblem> found;
    std::vector<SourceSequence> sequences;
    for (const PageFile& file : files) {
        if (std::optional<SourceSequence> sequence = ReadAndCheck(file, found)) {
            sequences.push_back(std::move(*sequence));
        }
    }
    CheckCatalogue(sequences, found);
    SortProblems(files, found);
    if (!found.empty()) {
        problems.insert(problems.end(), found.begin(), found.end());
        return std::nullopt;
    }
    return GeneratePageCode(sequences);
}

// newsmag-pages OUTPUT.cpp FILE.txt...: checks the page files and, when none
// has a problem, writes the C++ source of the page sequences. Every problem
// goes to standard error as FILE:LINE: what is wrong (or FILE: why it
// cannot be read or written); then nothing is written and the exit code
// is 1. A wrong command line gives the usage and exit code 2.
//
// newsmag-pages --spell DIR: lists the words of the issue folder's page
// texts that the dictionary and the issue's word list do not know, as
// FILE:LINE: warning: ... on standard output; exit code 0 with warnings
// too, 1 when a file or the dictionary cannot be read.
#include <iostream>
#include <string>

#include "assets/resources.h"
#include "issue/editor_guides.h"
#include "issue/pages/page_compiler.h"
#include "issue/spelling/spelling_check.h"
#include "lib/cli/help_version.h"
#include "lib/files/input_file.h"
#include "lib/files/output_file.h"
#include "lib/files/standard_output.h"

namespace {

constexpr const char* kProgram = "newsmag-pages";

constexpr const char* kUsage =
    "usage: newsmag-pages OUTPUT.cpp FILE.txt...\n"
    "       newsmag-pages --spell DIR\n";

constexpr const char* kHelp =
    "Usage: newsmag-pages OUTPUT.cpp FILE.txt...\n"
    "       newsmag-pages --spell DIR\n"
    "Checks the page files and the catalogue and, when none has a problem,\n"
    "writes the C++ source of the page sequences to OUTPUT.cpp. Problems go\n"
    "to standard error as FILE:LINE: what is wrong.\n"
    "\n"
    "  --spell DIR  list the words of the page texts of the issue folder DIR\n"
    "               that Hunspell's English dictionary and DIR/words.txt, the\n"
    "               issue's own words, do not know, as FILE:LINE: warning: ...\n"
    "  --help       show this help and leave\n"
    "  --version    show the version and leave\n"
    "\n"
    "Exit status: 0 written or checked (with warnings too), 1 a problem\n"
    "(nothing written) or a file or the dictionary that cannot be read,\n"
    "2 a usage error.\n";

int CheckSpelling(const std::string& folder) {
    const SpellingReport report = CheckIssueSpelling(folder, kEnglishDictionary);
    std::string warnings;
    for (const std::string& warning : report.warnings) warnings += warning + "\n";
    if (const std::string error = WriteStandardOutput(warnings); !error.empty()) {
        std::cerr << kProgram << ": " << error << "\n";
        return 1;
    }
    for (const std::string& problem : report.problems) std::cerr << kProgram << ": " << problem << "\n";
    return report.problems.empty() ? 0 : 1;
}

int CompilePageFiles(int argc, char** argv) {
    std::vector<PageFile> files;
    bool readable = true;
    for (int i = 2; i < argc; ++i) {
        InputFile input = ReadRegularFile(argv[i], kTextInputLimit);
        if (!input.error.empty()) {
            std::cerr << argv[i] << ": cannot read: " << input.error << "\n";
            readable = false;
        }
        files.push_back({argv[i], std::move(input.text)});
    }
    if (!readable) return 1;

    std::vector<PageProblem> problems;
    const std::optional<std::string> code = CompilePages(files, PageFontsOf(LargeFont, MenuFont), problems);
    for (const PageProblem& problem : problems) {
        if (problem.file.empty()) std::cerr << kProgram << ": ";
        std::cerr << FormatProblem(problem) << "\n";
    }
    if (!code) return 1;
    if (const std::string error = WriteOutputFile(argv[1], *code); !error.empty()) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status =
            AnswerHelpOrVersion(argc, argv, kProgram, std::string(kHelp).append(kEditorGuidesHelp))) {
        return *status;
    }
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--spell" && argc == 3) return CheckSpelling(argv[2]);
    if (argc < 3 || first.starts_with("--")) {
        std::cerr << kUsage;
        return 2;
    }
    return CompilePageFiles(argc, argv);
}

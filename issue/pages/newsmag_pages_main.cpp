// newsmag-pages OUTPUT.cpp FILE.txt...: checks the page files and, when none
// has a problem, writes the C++ source of the page sequences. Every problem
// goes to standard error as FILE:LINE: what is wrong (or FILE: why it
// cannot be read or written); then nothing is written and the exit code
// is 1. A wrong command line gives the usage and exit code 2.
#include <iostream>

#include "issue/pages/page_compiler.h"
#include "lib/cli/help_version.h"
#include "lib/files/input_file.h"
#include "lib/files/output_file.h"

namespace {

constexpr const char* kProgram = "newsmag-pages";

constexpr const char* kHelp =
    "Usage: newsmag-pages OUTPUT.cpp FILE.txt...\n"
    "Checks the page files and the catalogue and, when none has a problem,\n"
    "writes the C++ source of the page sequences to OUTPUT.cpp. Problems go\n"
    "to standard error as FILE:LINE: what is wrong.\n"
    "\n"
    "  --help       show this help and leave\n"
    "  --version    show the version and leave\n"
    "\n"
    "Exit status: 0 written, 1 a problem (nothing written), 2 a usage error.\n";

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = AnswerHelpOrVersion(argc, argv, kProgram, kHelp)) return *status;
    if (argc < 3) {
        std::cerr << "usage: " << kProgram << " OUTPUT.cpp FILE.txt...\n";
        return 2;
    }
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
    const std::optional<std::string> code = CompilePages(files, problems);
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

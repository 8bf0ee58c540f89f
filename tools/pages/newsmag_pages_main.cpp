// newsmag-pages OUTPUT.cpp FILE.txt...: checks the page files and, when none
// has a problem, writes the C++ source of the page sequences. Every problem
// goes to standard error as FILE:LINE: what is wrong; then nothing is
// written and the exit code is 1.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/pages/page_compiler.h"

namespace {

constexpr const char* kProgram = "newsmag-pages";

bool ReadFile(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return !in.bad();
}

// Written beside the output and renamed over it, so that a build stopped
// half-way never leaves a truncated source behind.
bool WriteFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: " << kProgram << " OUTPUT.cpp FILE.txt...\n";
        return 2;
    }
    std::vector<PageFile> files;
    bool readable = true;
    for (int i = 2; i < argc; ++i) {
        PageFile file{argv[i], {}};
        if (!ReadFile(argv[i], file.text)) {
            std::cerr << argv[i] << ": cannot read: " << std::strerror(errno) << "\n";
            readable = false;
        }
        files.push_back(std::move(file));
    }
    if (!readable) return 1;

    std::vector<PageProblem> problems;
    const std::optional<std::string> code = CompilePages(files, problems);
    for (const PageProblem& problem : problems) {
        if (problem.file.empty()) std::cerr << kProgram << ": ";
        std::cerr << FormatProblem(problem) << "\n";
    }
    if (!code) return 1;
    if (!WriteFile(argv[1], *code)) {
        std::cerr << kProgram << ": cannot write " << argv[1] << ": " << std::strerror(errno)
                  << "\n";
        return 1;
    }
    return 0;
}

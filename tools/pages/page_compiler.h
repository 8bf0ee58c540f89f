// The page compiler: parses and checks a set of page files and, when they
// are sound, generates the C++ source of the program's page sequences.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/pages/page_source.h"

struct PageFile {
    std::string name;  // as it should appear in messages
    std::string text;
};

// The problems of one file on its own: syntax and layout, not whether the
// set of files declares every sequence and the main menu. Ordered by line.
std::vector<PageProblem> CheckPageFile(const PageFile& file);

// Every problem of the set goes to problems, ordered by file and line, the
// problems of no single file last; the code is returned only when there are
// none.
std::optional<std::string> CompilePages(const std::vector<PageFile>& files,
                                        std::vector<PageProblem>& problems);

// The page compiler: parses and checks a set of page files (the page
// sequences, the main menu's texts and the catalogue of menus) and, when
// they are sound, generates the C++ source of the program's menus and page
// sequences.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/issue_content.h"
#include "issue/pages/glyph_sets.h"
#include "issue/pages/page_source.h"

struct PageFile {
    std::string name;  // as it should appear in messages
    std::string text;
};

// The titles and labels of every function here are checked against fonts,
// the issue's own.

// The problems of one file, its screens' endings judged by the menus of
// the catalogue given, but not whether the set of files declares every
// sequence, the main menu and the catalogue. Ordered by line.
std::vector<PageProblem> CheckPageFile(const PageFile& file, const PageFile& catalogue, const PageFonts& fonts);

// Every problem of the set goes to problems, ordered by file and line, the
// problems of no single file last; the code is returned only when there are
// none.
std::optional<std::string> CompilePages(const std::vector<PageFile>& files, const PageFonts& fonts,
                                        std::vector<PageProblem>& problems);

// The same checks; when the set passes them, its content in the form the
// program holds an issue read at run time.
std::optional<IssueTexts> ReadPages(const std::vector<PageFile>& files, const PageFonts& fonts,
                                    std::vector<PageProblem>& problems);

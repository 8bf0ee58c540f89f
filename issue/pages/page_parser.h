// Reads the text of one page file: a page sequence or the main menu's texts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "issue/pages/page_source.h"

// What one file declares; at most one of the two is set.
struct ParsedPageFile {
    std::optional<SourceSequence> sequence;
    std::optional<SourceMainMenu> mainMenu;
};

// The most screens of one sequence: fifteen times the longest sequence of
// the built-in issue (13), and a bound on the work a page file can make for
// the menus, the magazine map and the export.
inline constexpr std::size_t kMostScreensPerSequence = 200;

// Appends every problem of the file's syntax to problems. Returns the
// sequence or the main menu whenever the file declares one, holding all the
// parts that did parse, so that the layout checks can report their problems
// too.
ParsedPageFile ParsePageFile(const std::string& file, std::string_view text,
                             std::vector<PageProblem>& problems);

// Reads the text of one page file into a SourceSequence.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pages/page_source.h"

// Appends every problem of the file's syntax to problems. Returns the
// sequence whenever the file declares one, holding all the parts that did
// parse, so that the layout checks can report their problems too.
std::optional<SourceSequence> ParsePageFile(const std::string& file, std::string_view text,
                                            std::vector<PageProblem>& problems);

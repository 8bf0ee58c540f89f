// Reads the catalogue file: the menus, their items and what each opens.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "issue/pages/page_source.h"

// True when the file's first keyword is `catalogue`.
bool DeclaresCatalogue(std::string_view text);

// Appends every problem of the file's syntax to problems; returns what did
// parse, so that the checks can report their problems too.
SourceCatalogue ParseCatalogueFile(const std::string& file, std::string_view text,
                                   std::vector<PageProblem>& problems);

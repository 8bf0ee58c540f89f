// The checked page files in the program's run-time form of an issue
// (app/issue_content.h): what the code generator writes as C++ for the
// built-in issue, held as data for an issue read at run time.
#pragma once

#include <vector>

#include "app/issue_content.h"
#include "issue/pages/page_source.h"

// Everything must have passed the checks, as for GenerateCode.
IssueTexts IssueTextsOf(const SourceCatalogue& catalogue, const std::vector<SourceSequence>& sequences,
                        const SourceMainMenu& mainMenu);

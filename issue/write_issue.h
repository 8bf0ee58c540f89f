// Starting the next issue from this one: the built-in issue's editable
// files written out as an issue folder.
#pragma once

#include <span>
#include <string>

#include "issue/builtin_issue.h"

// Writes files into folder, which is created when it does not exist (its
// parent must). Nothing is ever replaced: when one of the files, or
// something in the place of one of their folders (a link, even to a
// folder), exists already, nothing is written; a failure part way removes
// what this call wrote. Every file is written through the folders opened
// once, never through a link, even one put in their place meanwhile.
// Returns "" or one line "PATH: what is wrong".
std::string WriteIssueFolder(const std::string& folder, std::span<const IssueFile> files);

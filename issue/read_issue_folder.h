// Reading an issue folder (docs/issue_folder.md) at start-up, with exactly
// the checks and messages of the build: the page files through the page
// compiler, the artwork through the asset converter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/issue_content.h"
#include "lib/files/input_file.h"

// What all the files of a folder may take together, read before anything
// is decoded: room for issues hundreds of times the built-in one (14 page
// files and 6 of artwork, 45 KB), not for a folder built to exhaust the
// memory of the program or of the page that reads it.
inline constexpr std::uint64_t kIssueFolderBytes = 32u << 20;
inline constexpr std::size_t kIssueFolderFiles = 256;

// The folder's issue, or nothing with every problem as one line in
// problems: "FILE:LINE: what is wrong", "FILE: what is wrong", or
// "FOLDER/pages: ..." for what concerns the page files as a whole.
std::unique_ptr<LoadedIssue> ReadIssueFolder(const std::string& folder, std::vector<std::string>& problems);
// The same within `budget`, which the folder's other files (its tunes)
// share: a budget of kIssueFolderBytes and kIssueFolderFiles.
std::unique_ptr<LoadedIssue> ReadIssueFolder(const std::string& folder, std::vector<std::string>& problems,
                                             FolderBudget& budget);
inline FolderBudget IssueFolderBudget() { return {kIssueFolderBytes, kIssueFolderFiles}; }

// The files of the folder that ReadIssueFolder reads, as paths from the
// folder ("pages/bbs.txt", "assets/fonts/menu_font.png"), the page files by
// name and the artwork after them; a folder whose pages cannot be listed
// adds its problem.
std::vector<std::string> IssueFolderFiles(const std::string& folder, std::vector<std::string>& problems);

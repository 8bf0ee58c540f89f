// An issue folder put in use at a native program's start-up: its pages and
// artwork (read_issue_folder.h) and its tunes (issue_music.h), every
// problem said on standard error before anything runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/issue_content.h"
#include "lib/music/playlist.h"

// Reads the folder and puts its issue in use, or says every problem on
// standard error and returns nothing (the program then ends with
// kIssueFolderExitCode, issue/exit_code.h). The issue stays in use as long
// as the result lives. `tunes`, when given, receives the folder's tunes.
std::unique_ptr<LoadedIssue> UseIssueFolder(const std::string& folder, std::vector<Tune>* tunes = nullptr);

// What a program with an optional --issue FOLDER shows and plays: the
// folder's issue and tunes, or with no folder the built-in ones. false,
// with the problems said, when the folder is faulty.
bool UseIssueAndTunes(const std::string& folder, std::unique_ptr<LoadedIssue>& issue, std::vector<Tune>& tunes);

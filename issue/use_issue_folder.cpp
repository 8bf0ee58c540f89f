// Apart from the reading, which the web edition links without standard
// error's stream or the module player.
#include "issue/use_issue_folder.h"

#include <iostream>

#include "issue/issue_music.h"
#include "issue/read_issue_folder.h"

std::unique_ptr<LoadedIssue> UseIssueFolder(const std::string& folder, std::vector<Tune>* tunes) {
    std::vector<std::string> problems;
    FolderBudget budget = IssueFolderBudget();
    // Both readers run and add to the same problem list and budget, so a faulty folder reports its
    // page and tune problems together.
    std::unique_ptr<LoadedIssue> issue = ReadIssueFolder(folder, problems, budget);
    std::vector<Tune> music = ReadIssueMusic(folder, problems, budget);
    for (const std::string& problem : problems) std::cerr << problem << '\n';
    if (!problems.empty()) return nullptr;
    // The issue is put in use only when no problem was found; on failure, tunes is left untouched.
    UseIssue(*issue);
    if (tunes != nullptr) *tunes = std::move(music);
    return issue;
}

bool UseIssueAndTunes(const std::string& folder, std::unique_ptr<LoadedIssue>& issue, std::vector<Tune>& tunes) {
    if (folder.empty()) {
        tunes = BuiltInMusic();
        return true;
    }
    issue = UseIssueFolder(folder, &tunes);
    return issue != nullptr;
}

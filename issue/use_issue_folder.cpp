// Apart from the reading, which the web edition links without standard
// error's stream.
#include <iostream>

#include "issue/read_issue_folder.h"

std::unique_ptr<LoadedIssue> UseIssueFolder(const std::string& folder) {
    std::vector<std::string> problems;
    std::unique_ptr<LoadedIssue> issue = ReadIssueFolder(folder, problems);
    for (const std::string& problem : problems) std::cerr << problem << '\n';
    if (issue) UseIssue(*issue);
    return issue;
}

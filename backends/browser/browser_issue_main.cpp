// The edition of the page that shows an issue folder (the page's ?issue=
// NAME): started with --issue NAME, the folder's files put in place by the
// page, it reads and checks the folder as every program reads one. A faulty
// folder is shown to the reader, and nothing runs.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backends/browser/browser_run.h"
#include "backends/browser/page_bridge.h"
#include "issue/exit_code.h"
#include "issue/read_issue_folder.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::string_view(argv[1]) != "--issue") {
        newsmag_page_issue_refused("This page names no issue folder (index.html?issue=NAME).");
        return kIssueFolderExitCode;
    }
    std::vector<std::string> problems;
    const std::unique_ptr<LoadedIssue> issue = ReadIssueFolder(argv[2], problems);
    if (!issue) {
        std::string lines;
        for (const std::string& problem : problems) lines += problem + '\n';
        newsmag_page_issue_refused(lines.c_str());
        return kIssueFolderExitCode;
    }
    UseIssue(*issue);
    ServeReader();
}

// The edition of the page that shows an issue folder (the page's ?issue=
// NAME): started with --issue NAME, the folder's files put in place by the
// page, it reads and checks the folder as every program reads one. A faulty
// folder is shown to the reader, and nothing runs. Before that, the page
// asks it what the folder may be called and hold, the programs' own rules.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backends/browser/browser_run.h"
#include "backends/browser/page_bridge.h"
#include "issue/exit_code.h"
#include "issue/read_issue_folder.h"
#include "issue/served_issue.h"

// Names come with their length in bytes: a NUL inside one (?issue=a%00)
// is part of the name, and refused with it.
extern "C" {

EMSCRIPTEN_KEEPALIVE int newsmag_served_name(const char* name, int length) {
    return IsServedName(std::string_view(name, length));
}

// The most bytes the page may fetch for the file at path; 0 for a path it
// must not fetch.
EMSCRIPTEN_KEEPALIVE unsigned newsmag_served_file_limit(const char* text, int length) {
    const std::string_view path(text, length);
    return IsServedPath(path) ? static_cast<unsigned>(ServedFileLimit(path)) : 0;
}

EMSCRIPTEN_KEEPALIVE unsigned newsmag_served_manifest_limit() { return static_cast<unsigned>(kServedManifestLimit); }
EMSCRIPTEN_KEEPALIVE unsigned newsmag_served_folder_limit() { return static_cast<unsigned>(kIssueFolderBytes); }
EMSCRIPTEN_KEEPALIVE unsigned newsmag_served_file_count_limit() { return static_cast<unsigned>(kIssueFolderFiles); }
}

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

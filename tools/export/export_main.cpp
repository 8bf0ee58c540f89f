// newsmag-export [--issue FOLDER] --out DIR
// newsmag-export [--issue FOLDER] --tour-script
// newsmag-export [--issue FOLDER] --web-map FILE
// newsmag-export --issue FOLDER --web-issue
//
// Writes the reader's archive of the magazine into DIR: a static site with
// a page per menu and screen, each with the picture the program shows
// there (taken by running it headless), its text and its buttons as links;
// the text of all screens and a contact sheet. With --tour-script it prints
// the replay script of the run instead; with --web-map it writes the map of
// menus and screens that the web edition's text panel reads; with
// --web-issue, FOLDER/web-issue.json, the list of files the page fetches to
// show the issue folder served beside it. With --issue, of the issue in FOLDER instead of the
// built-in one. Exit status: 0 done, 1
// the export failed (its files removed), 2 a usage error, 5 the issue
// folder has a problem; stopped by a signal, it says so and ends by that
// signal.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "issue/editor_guides.h"
#include "issue/exit_code.h"
#include "issue/issue_music.h"
#include "issue/read_issue_folder.h"
#include "issue/use_issue_folder.h"
#include "lib/cli/help_version.h"
#include "lib/cli/stop_signals.h"
#include "lib/files/output_file.h"
#include "lib/files/standard_output.h"
#include "tools/export/export_error.h"
#include "tools/export/site.h"
#include "tools/export/tour.h"
#include "tools/export/web_issue.h"
#include "tools/export/web_map.h"

namespace {

constexpr const char* kProgram = "newsmag-export";
constexpr int kExportFailed = 1;
constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "usage: newsmag-export [--issue FOLDER] --out DIR\n"
    "       newsmag-export [--issue FOLDER] --tour-script\n"
    "       newsmag-export [--issue FOLDER] --web-map FILE\n"
    "       newsmag-export --issue FOLDER --web-issue\n";

constexpr const char* kHelp =
    "Usage: newsmag-export [--issue FOLDER] --out DIR\n"
    "       newsmag-export [--issue FOLDER] --tour-script\n"
    "       newsmag-export [--issue FOLDER] --web-map FILE\n"
    "       newsmag-export --issue FOLDER --web-issue\n"
    "Writes the QUARNEL TEAM NEWS MAGAZINE as a static site: a page for each\n"
    "menu and screen with its picture, its text and its buttons as links,\n"
    "transcript.txt and contact-sheet.png.\n"
    "\n"
    "  --out DIR          write the site into DIR, all files or none\n"
    "  --tour-script      print the replay script of the run that takes the pictures\n"
    "  --web-map FILE     write the map of screens that the web edition's text\n"
    "                     panel reads (the page takes it from the program)\n"
    "  --web-issue        write FOLDER/web-issue.json, which the web edition's page\n"
    "                     reads to show the issue in FOLDER served beside it\n"
    "                     (index.html?issue=FOLDER's name)\n"
    "  --issue FOLDER     of the issue in FOLDER (see newsmag --write-issue), checked\n"
    "                     as the build checks it, instead of the built-in issue\n"
    "  --help             show this help and leave\n"
    "  --version          show the version and leave\n"
    "\n"
    "Exit status: 0 done, 1 the export failed (and wrote nothing), 2 a usage\n"
    "error, 5 the issue folder has a problem (each as FILE:LINE: what is wrong),\n"
    "or with --web-issue a name that the web edition's page cannot take;\n"
    "stopped by SIGINT, SIGTERM or SIGHUP, it removes its partial files and ends\n"
    "by that signal.\n";

void WriteWebMap(const std::string& target) {
    const MagazineMap& map = TheMagazineMap();
    if (const std::string error = WriteOutputFile(target, WebMapScript(map)); !error.empty()) {
        throw ExportError(target + ": " + error);
    }
}

// Into the issue folder, beside the files it lists; a name the page would
// refuse is the folder's problem, and nothing is written.
int WriteWebIssue(const std::string& folder) {
    std::vector<std::string> problems;
    std::vector<std::string> files = IssueFolderFiles(folder, problems);
    if (!problems.empty()) throw ExportError(problems.front());
    for (std::string& music : IssueMusicFiles(folder)) files.push_back(std::move(music));
    if (const std::vector<std::string> unserved = UnservedNames(folder, files); !unserved.empty()) {
        for (const std::string& problem : unserved) std::cerr << problem << '\n';
        return kIssueFolderExitCode;
    }
    const std::string target = (std::filesystem::path(folder) / kWebIssueFile).string();
    if (const std::string error = WriteOutputFile(target, WebIssueJson(files)); !error.empty()) {
        throw ExportError(target + ": " + error);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = AnswerHelpOrVersion(argc, argv, kProgram, std::string(kHelp).append(kEditorGuidesHelp))) return *status;
    // The issue is read before anything runs; it stays in use to the end.
    std::unique_ptr<LoadedIssue> issue;
    std::string folder;
    if (argc >= 3 && std::string(argv[1]) == "--issue") {
        folder = argv[2];
        issue = UseIssueFolder(folder);
        if (!issue) return kIssueFolderExitCode;
        argc -= 2;
        argv += 2;
    }
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && first == "--tour-script") {
        return PrintOrFail(kProgram, TourScript(TheMagazineMap()));
    }
    const bool webIssue = argc == 2 && first == "--web-issue" && issue;
    if (!webIssue && (argc != 3 || (first != "--out" && first != "--web-map") || std::string(argv[2]).empty())) {
        std::cerr << kUsage << "Try 'newsmag-export --help'.\n";
        return kUsageError;
    }
    try {
        if (webIssue) return WriteWebIssue(folder);
        if (first == "--out") {
            CatchStopSignals();
            WriteSite(argv[2], TheMagazineMap(), RunTour(TheMagazineMap()));
        } else {
            WriteWebMap(argv[2]);
        }
    } catch (const ExportStopped& stopped) {
        std::cerr << kProgram << ": " << stopped.what() << '\n';
        EndByStopSignal(stopped.signal);
    } catch (const ExportError& error) {
        std::cerr << kProgram << ": " << error.what() << '\n';
        return kExportFailed;
    }
    return 0;
}

// The magazine in a desktop window. Its exit codes: exit_codes.h. SIGTERM
// and SIGHUP end it like closing the window. The window's own main, so not
// in backends/host; SDL stays behind desktop_run.h.
#include <cstdio>
#include <memory>

#include "app/magazine.h"
#include "backends/desktop/desktop_run.h"
#include "backends/host/command_line.h"
#include "backends/host/route_path.h"
#include "backends/host/start_place.h"
#include "issue/use_issue_folder.h"

int main(int argc, char** argv) {
    DesktopOptions options;
    if (const int exitCode = HandleCommandLine(argc, argv, options); exitCode >= 0) return exitCode;
    // A faulty issue folder is refused before any window opens.
    std::unique_ptr<LoadedIssue> issue;
    std::vector<Tune> tunes;
    if (!UseIssueAndTunes(options.issueFolder, issue, tunes)) return kIssueFolderExitCode;
    FastPath start;
    if (!options.startPlace.empty()) {
        const MagazineMap map = MapOfIssueInUse();
        const StartPlace place = FindStartPlace(map, options.startPlace);
        if (!place.problem.empty()) {
            std::fprintf(stderr, "newsmag: %s\n", place.problem.c_str());
            return kUsageExitCode;
        }
        start = FastPathAlong(RouteTo(map, place.stop));
    }
    if (!options.watch) return RunOnDesktop(MagazineMain, options, nullptr, std::move(tunes), std::move(start));
    LivePreview preview(options.issueFolder, std::move(issue));
    if (!preview.Problem().empty()) {
        std::fprintf(stderr, "newsmag: %s\n", preview.Problem().c_str());
        return kIssueFolderExitCode;
    }
    return RunOnDesktop(MagazineMain, options, &preview, std::move(tunes), std::move(start));
}

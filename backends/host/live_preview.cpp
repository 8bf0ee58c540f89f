/*
 * Watches the issue folder's page, asset, font and music subfolders for saved text, artwork and
 * module files, and reads the whole folder again when a save is seen. A read with problems drops
 * the new issue and hands its problems to the caller. A good read is held in next_ with its tunes,
 * and the reader's place is noted as a stop's path. AtEventCheck reports either outcome and halts
 * the run on a good one. NextRun, called after the halt, swaps next_ into use and gives the fast
 * path back to the noted place.
 */
#include "backends/host/live_preview.h"

#include <cstdio>

#include "backends/host/route_path.h"
#include "dos/runtime.h"
#include "issue/folder_layout.h"
#include "issue/issue_music.h"
#include "issue/read_issue_folder.h"
#include "lib/cli/quoted_text.h"

namespace {

// The page files and artwork, the playlist, and modules by the names their
// formats' trackers give them.
std::vector<std::string> WatchedSuffixes() {
    std::vector<std::string> suffixes{".txt", ".png"};
    for (const std::string_view module : kModuleSuffixes) suffixes.emplace_back(module);
    return suffixes;
}

}  // namespace

LivePreview::LivePreview(std::string folder, std::unique_ptr<LoadedIssue> issue)
    : folder_(std::move(folder)),
      watch_(folder_, {kPagesFolder, kAssetsFolder, kFontsFolder, kMusicFolder}, WatchedSuffixes(), kSaveQuietTime),
      inUse_(std::move(issue)) {}

LivePreview::Look LivePreview::LookAt(Clock::time_point now, const ReaderPlace& place) {
    // A default lastLook_ is the clock's epoch, so the first call gets past this check.
    if (now - lastLook_ < kFolderLookInterval) return {};
    lastLook_ = now;
    if (!watch_.Saved(now)) return {};
    Look look;
    // One budget covers both reads, so the pages and the music count against the same limits.
    FolderBudget budget = IssueFolderBudget();
    next_ = ReadIssueFolder(folder_, look.problems, budget);
    nextTunes_ = ReadIssueMusic(folder_, look.problems, budget);
    // Problems from either read make the look faulty; dropping next_ means NextRun keeps the issue
    // in use.
    if (!look.problems.empty()) {
        next_.reset();
        look.result = Look::Result::kFaulty;
        return look;
    }
    // In the issue in use, before it goes.
    placePath_ = PathOfPlace(place);
    look.result = Look::Result::kReload;
    look.goodSave = ShownName(folder_) + ": read again, no errors";
    return look;
}

FastPath LivePreview::NextRun() {
    // next_ is set only by a good look; without one, the issue and the tunes in use stay as they
    // are.
    if (next_) {
        UseIssue(*next_);
        // The old issue is freed here, only after UseIssue has switched to the new one.
        inUse_ = std::move(next_);
        tunes_ = std::move(nextTunes_);
    }
    // An empty path, as when the reader was on the title picture, gives an empty fast path, so the
    // run starts at the title.
    if (placePath_.empty()) return {};
    // The map is built from the issue just put in use, so NearestStop falls back to the closest
    // stop when the noted one is gone.
    const MagazineMap map = MapOfIssueInUse();
    return FastPathAlong(RouteTo(map, NearestStop(map, placePath_)));
}

void LivePreview::AtEventCheck(const ShowBand& showBand) {
    const Look look = LookAt(Clock::now(), TheReaderPlace);
    switch (look.result) {
    case Look::Result::kNothing: break;
    case Look::Result::kFaulty:
        for (const std::string& problem : look.problems) std::fprintf(stderr, "%s\n", problem.c_str());
        showBand(BandLines(look.problems));
        break;
    case Look::Result::kReload:
        std::fprintf(stderr, "%s\n", look.goodSave.c_str());
        showBand({});
        // Halting ends the run, and the restart loop then asks NextRun for the next one.
        HaltProgram();
    }
}

std::vector<std::string> LivePreview::BandLines(const std::vector<std::string>& problems) const {
    // A folder of "mag" or "mag/" both give "mag/", so "mag/pages/a.txt:3: x" shows as
    // "pages/a.txt:3: x"; problems outside the folder stay whole.
    const std::string prefix = folder_ + (folder_.ends_with('/') ? "" : "/");
    std::vector<std::string> lines;
    for (const std::string& problem : problems) {
        lines.push_back(problem.starts_with(prefix) ? problem.substr(prefix.size()) : problem);
    }
    return lines;
}

// The live preview of an issue folder (newsmag --issue DIR --watch): the
// folder is watched while the magazine runs, and each save (of a page, the
// artwork, a tune or the playlist) is read and checked again. A faulty save leaves the issue in use as it was, with its
// problems to show; a good one takes the place of the issue in use, and
// the magazine starts again on the way to the reader's place in it.
//
// The protocol is all here: at each of the host's event checks the preview
// looks at the folder; a good save notes the reader's place and halts the
// run; the host's restart loop (restart_loop.h) then asks NextRun, which
// puts the new issue in use and gives the fast path back to the place.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/issue_content.h"
#include "app/magazine_map.h"
#include "app/reader_place.h"
#include "lib/files/folder_watch.h"
#include "lib/music/playlist.h"
#include "pc/fast_path.h"

// How long a burst of writes must have been over before it is read: an
// editor's save may write a file several times, or several files.
inline constexpr std::chrono::milliseconds kSaveQuietTime{50};
// The folder is looked at no more often than this: a busy program has its
// host look at its events every millisecond, and a save need not be seen
// that soon.
inline constexpr std::chrono::milliseconds kFolderLookInterval{10};

class LivePreview {
public:
    using Clock = FolderWatch::Clock;

    // `issue`: the folder's issue as read at start-up, in use already.
    LivePreview(std::string folder, std::unique_ptr<LoadedIssue> issue);

    // Why the folder cannot be watched, or empty.
    const std::string& Problem() const { return watch_.Problem(); }

    struct Look {
        enum class Result { kNothing, kFaulty, kReload } result = Result::kNothing;
        // kFaulty: every problem, "FILE:LINE: what is wrong".
        std::vector<std::string> problems;
        // kReload: "DIR: read again, no errors", for the terminal, whose
        // last line would otherwise be a problem that this save mended.
        std::string goodSave;
    };
    // A look at the folder (none when the last was a moment ago). kReload:
    // a save left it good; the reader's place in the issue in use is noted
    // for NextRun.
    Look LookAt(Clock::time_point now, const ReaderPlace& place);

    // Shows lines in the band over the picture; none clears it.
    using ShowBand = std::function<void(const std::vector<std::string>& lines)>;
    // At each of the host's event checks, while the program runs: a look.
    // A faulty save is said on standard error and in the band; a good one
    // is said on standard error too, clears the band and halts the run.
    void AtEventCheck(const ShowBand& showBand);

    // Puts the issue read last in use; the way to the noted place in it
    // (or the nearest place it has). The title picture has no way to it:
    // a reader there finds it again at the start of a run.
    FastPath NextRun();
    // The tunes of the issue NextRun put in use, once.
    std::vector<Tune> TakeTunes() { return std::move(tunes_); }

    // Problems as the band over the picture shows them: a path inside the
    // folder without the folder's own.
    std::vector<std::string> BandLines(const std::vector<std::string>& problems) const;

private:
    const std::string folder_;
    FolderWatch watch_;
    std::unique_ptr<LoadedIssue> inUse_;
    std::unique_ptr<LoadedIssue> next_;
    std::vector<Tune> nextTunes_, tunes_;
    std::string placePath_;  // where the reader was, as a stop's path
    Clock::time_point lastLook_;
};

// An issue's tunes: music/playlist.txt names them in the order they play
// and the module files beside it hold them (docs/issue_folder.md). Each
// module is checked as the player reads it, so a faulty one is refused at
// start-up like any other file of the folder. A folder without music/ is a
// silent issue.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lib/files/input_file.h"
#include "lib/music/playlist.h"

// The names module files usually end in (trackers of DOS and the Amiga
// wrote them in capitals), for a watch over music/.
inline constexpr std::string_view kModuleSuffixes[] = {
    ".mod", ".s3m", ".xm", ".it", ".mtm", ".669", ".med", ".stm", ".far", ".ult", ".okt", ".ptm",
    ".MOD", ".S3M", ".XM", ".IT", ".MTM", ".669", ".MED", ".STM", ".FAR", ".ULT", ".OKT", ".PTM"};

// The folder's tunes with their modules, read within the folder's budget
// (read_issue_folder.h); with any problem ("FILE:LINE: what is wrong" for
// the playlist, "FILE: what is wrong" for a module) added to problems, none.
std::vector<Tune> ReadIssueMusic(const std::string& folder, std::vector<std::string>& problems,
                                 FolderBudget& budget);

// The built-in issue's tunes (issue/builtin_issue.h), none when it has no
// music/playlist.txt.
std::vector<Tune> BuiltInMusic();

// The folder's music files as paths from the folder: "music/playlist.txt"
// and each module it names once, for a reader that cannot list folders.
// None without music/.
std::vector<std::string> IssueMusicFiles(const std::string& folder);

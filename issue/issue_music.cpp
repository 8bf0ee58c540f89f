#include "issue/issue_music.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <system_error>

#include "issue/builtin_issue.h"
#include "issue/folder_layout.h"
#include "issue/read_issue_folder.h"
#include "lib/cli/quoted_text.h"
#include "lib/files/input_file.h"
#include "lib/music/module_check.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPlaylist = "playlist.txt";

// A file of music/ by name: its bytes, or why there are none.
struct MusicFile {
    std::string bytes;
    std::string error;
};
using ReadMusicFile = std::function<MusicFile(const std::string& name, std::size_t limit)>;

// The tunes of a playlist and their modules; `shown(name)` is how a message
// names a file of music/.
std::vector<Tune> ReadTunes(const ReadMusicFile& read, const std::function<std::string(const std::string&)>& shown,
                            std::vector<std::string>& problems) {
    const std::size_t before = problems.size();
    MusicFile playlist = read(kPlaylist, kTextInputLimit);
    if (!playlist.error.empty()) {
        problems.push_back(shown(kPlaylist) + ": " + playlist.error);
        return {};
    }
    std::vector<PlaylistProblem> found;
    std::vector<Tune> tunes = ParsePlaylist(playlist.bytes, found);
    for (const PlaylistProblem& problem : found) {
        problems.push_back(shown(kPlaylist) + ":" + std::to_string(problem.line) + ": " + problem.message);
    }
    // Each module read and said once, however often the playlist names it.
    std::map<std::string, std::optional<std::string>> modules;
    for (Tune& tune : tunes) {
        if (auto known = modules.find(tune.file); known != modules.end()) {
            if (known->second) tune.module = *known->second;
            continue;
        }
        MusicFile module = read(tune.file, kModuleSizeLimit);
        if (module.error.empty()) module.error = ModuleProblem(module.bytes);
        if (!module.error.empty()) {
            problems.push_back(shown(tune.file) + ": " + module.error);
            modules[tune.file] = std::nullopt;
            continue;
        }
        tune.module = *(modules[tune.file] = std::move(module.bytes));
    }
    if (problems.size() != before) return {};
    return tunes;
}

// Whether the folder has music/ of its own; a link in its place (which
// would take the tunes from anywhere) or a music that is no folder is a
// problem.
bool HasMusic(const fs::path& music, std::vector<std::string>& problems) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(music, error);
    if (status.type() == fs::file_type::not_found) return false;
    if (status.type() == fs::file_type::symlink) {
        problems.push_back(ShownName(music.string()) + ": it is a symbolic link, not a folder of the issue's own");
        return false;
    }
    if (status.type() != fs::file_type::directory) {
        problems.push_back(ShownName(music.string()) + ": not a folder; music/ holds the issue's tunes");
        return false;
    }
    return true;
}

}  // namespace

std::vector<Tune> ReadIssueMusic(const std::string& folder, std::vector<std::string>& problems,
                                 FolderBudget& budget) {
    const fs::path music = fs::path(folder) / kMusicFolder;
    if (!HasMusic(music, problems)) return {};
    const auto read = [&music, &budget](const std::string& name, std::size_t limit) {
        InputFile input = ReadFolderFile((music / name).string(), limit, budget);
        if (!input.error.empty()) return MusicFile{"", FailureText(input)};
        return MusicFile{std::move(input.text), ""};
    };
    // A name from the playlist, or the folder's, shown as names from outside are.
    return ReadTunes(read, [&music](const std::string& name) { return ShownName((music / name).string()); },
                     problems);
}

std::vector<Tune> BuiltInMusic() {
    const auto builtIn = [](const std::string& name) -> const IssueFile* {
        for (const IssueFile& file : BuiltInIssueFiles) {
            if (file.path == "music/" + name) return &file;
        }
        return nullptr;
    };
    if (builtIn(kPlaylist) == nullptr) return {};
    const auto read = [&builtIn](const std::string& name, std::size_t) {
        const IssueFile* file = builtIn(name);
        if (file == nullptr) return MusicFile{"", "not built in"};
        return MusicFile{std::string(file->bytes.begin(), file->bytes.end()), ""};
    };
    // The build checked the built-in tunes; a problem here is the build's.
    std::vector<std::string> problems;
    std::vector<Tune> tunes = ReadTunes(read, [](const std::string& name) { return "music/" + name; }, problems);
    for (const std::string& problem : problems) std::fprintf(stderr, "newsmag: built-in %s\n", problem.c_str());
    return tunes;
}

std::vector<std::string> IssueMusicFiles(const std::string& folder) {
    std::vector<std::string> ignored;
    const fs::path music = fs::path(folder) / kMusicFolder;
    if (!HasMusic(music, ignored)) return {};
    std::vector<std::string> files{std::string("music/") + kPlaylist};
    FolderBudget budget = IssueFolderBudget();
    InputFile playlist = ReadFolderFile((music / kPlaylist).string(), kTextInputLimit, budget);
    std::vector<PlaylistProblem> found;
    for (const Tune& tune : ParsePlaylist(playlist.text, found)) {
        const std::string path = "music/" + tune.file;
        if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
    }
    return files;
}

/*
 * Creates output folders: MakeOutputFolder tries mkdir and, on EEXIST, accepts the name only when
 * it already is a folder, judged through lstat when own and stat otherwise. MakeOutputFolders
 * walks up from path collecting each level that does not exist, then makes them outermost first.
 */
#include "lib/files/output_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

std::string MakeOutputFolder(const std::string& folder, bool own, std::vector<std::string>& made) {
    if (mkdir(folder.c_str(), 0777) == 0) {
        made.push_back(folder);
        return {};
    }
    const int error = errno;
    struct stat existing {};
    const bool isFolder = error == EEXIST &&
                          (own ? lstat(folder.c_str(), &existing) : stat(folder.c_str(), &existing)) == 0 &&
                          S_ISDIR(existing.st_mode);
    if (isFolder) return {};
    return folder + ": cannot create the folder: " +
           (error == EEXIST ? "it exists and is not a folder" : std::strerror(error));
}

std::string MakeOutputFolders(const std::string& path, std::vector<std::string>& made) {
    std::vector<std::string> missing;
    std::error_code error;
    // exists with an error_code returns false when it fails, so an unreadable level counts as
    // missing and mkdir reports the reason.
    for (std::filesystem::path level = path; !level.empty() && !std::filesystem::exists(level, error);
         level = level.parent_path()) {
        missing.push_back(level.string());
    }
    // The last level checked, which exists, must be a folder too.
    if (missing.empty()) missing.push_back(path);
    // For a/b/c with only a present, missing holds a/b/c then a/b, so a/b is made first.
    for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
        if (std::string problem = MakeOutputFolder(*level, false, made); !problem.empty()) return problem;
    }
    return {};
}

#include "issue/write_issue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

#include "lib/files/output_file.h"

namespace fs = std::filesystem;

namespace {

// The folders of the issue, each opened once and never through a link, and
// what this call made in them, removed in reverse when a later step fails.
// Every step goes through an open folder, so a folder swapped for a link
// after it was checked cannot lead the files elsewhere.
class IssueFolders {
public:
    explicit IssueFolders(std::string root) : root_(std::move(root)) {}
    ~IssueFolders() {
        if (!kept_) {
            for (auto made = made_.rbegin(); made != made_.rend(); ++made) {
                unlinkat(made->folder, made->name.c_str(), made->isFolder ? AT_REMOVEDIR : 0);
            }
        }
        for (const auto& [path, fd] : open_) close(fd);
    }
    IssueFolders(const IssueFolders&) = delete;
    IssueFolders& operator=(const IssueFolders&) = delete;

    // Opens the issue's folder, made when missing (its parent must exist).
    std::string OpenRoot() {
        if (mkdir(root_.c_str(), 0777) == 0) {
            made_.push_back({AT_FDCWD, root_, true});
        } else if (errno != EEXIST) {
            return root_ + ": cannot create the folder: " + std::strerror(errno);
        }
        return Open(AT_FDCWD, root_, "");
    }

    // The first thing in the way of a file: a folder on its way that is no
    // real folder (a link would lead the files elsewhere), or the file.
    std::string Obstacle(std::string_view relative) const {
        std::string path;
        const fs::path steps(relative);
        for (auto step = steps.begin(); step != steps.end(); ++step) {
            path += (path.empty() ? "" : "/") + step->string();
            struct stat status;
            if (fstatat(open_.at(""), path.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return {};
            if (std::next(step) == steps.end()) {
                return Shown(path) + ": exists; the issue is written only where none of its files are";
            }
            if (!S_ISDIR(status.st_mode)) return Shown(path) + ": exists and is not a folder";
        }
        return {};
    }

    // Writes a new file; its folders are made when missing.
    std::string Write(std::string_view relative, std::string_view bytes) {
        const fs::path path(relative);
        std::string folder;
        for (const fs::path& step : path.parent_path()) {
            const std::string inside = folder;
            folder += (folder.empty() ? "" : "/") + step.string();
            if (open_.count(folder)) continue;
            if (mkdirat(open_.at(inside), step.c_str(), 0777) == 0) {
                made_.push_back({open_.at(inside), step.string(), true});
            } else if (errno != EEXIST) {
                return Shown(folder) + ": cannot create the folder: " + std::strerror(errno);
            }
            if (std::string problem = Open(open_.at(inside), step.string(), folder); !problem.empty()) return problem;
        }
        const int into = open_.at(folder);
        const std::string name = path.filename().string();
        if (const int failure = CreateNewFileAt(into, name, bytes); failure != 0) {
            return Shown(std::string(relative)) + (failure == EEXIST || failure == ELOOP
                                          ? ": exists; the issue is written only where none of its files are"
                                          : std::string(": cannot write the file: ") + std::strerror(failure));
        }
        made_.push_back({into, name, false});
        return {};
    }

    void Keep() { kept_ = true; }

private:
    struct Made {
        int folder;
        std::string name;
        bool isFolder;
    };

    std::string Shown(const std::string& relative) const {
        return relative.empty() ? root_ : (fs::path(root_) / relative).string();
    }

    std::string Open(int in, const std::string& name, const std::string& relative) {
        const int fd = openat(in, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            return Shown(relative) + (errno == ENOTDIR || errno == ELOOP
                                          ? ": exists and is not a folder"
                                          : std::string(": cannot open the folder: ") + std::strerror(errno));
        }
        open_[relative] = fd;
        return {};
    }

    const std::string root_;
    std::map<std::string, int> open_;  // path in the issue ("" the issue's own) -> descriptor
    std::vector<Made> made_;
    bool kept_ = false;
};

}  // namespace

std::string WriteIssueFolder(const std::string& folder, std::span<const IssueFile> files) {
    IssueFolders folders(folder);
    if (std::string problem = folders.OpenRoot(); !problem.empty()) return problem;
    for (const IssueFile& file : files) {
        if (std::string obstacle = folders.Obstacle(file.path); !obstacle.empty()) return obstacle;
    }
    for (const IssueFile& file : files) {
        const std::string_view bytes(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
        if (std::string problem = folders.Write(file.path, bytes); !problem.empty()) return problem;
    }
    folders.Keep();
    return {};
}

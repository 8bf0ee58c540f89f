#include "issue/write_issue.h"

#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "lib/files/output_file.h"

namespace fs = std::filesystem;

namespace {

// What this call made, undone in reverse when a later step fails.
class Undo {
public:
    ~Undo() {
        if (kept_) return;
        std::error_code ignored;
        for (auto made = made_.rbegin(); made != made_.rend(); ++made) fs::remove(*made, ignored);
    }
    void Made(const fs::path& path) { made_.push_back(path); }
    void Keep() { kept_ = true; }

private:
    std::vector<fs::path> made_;
    bool kept_ = false;
};

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// The folders between folder and the file, and the file: none may be
// anything but a real folder (never a link, which would lead the files
// elsewhere), and the file must not exist.
std::string Obstacle(const fs::path& folder, std::string_view relative) {
    fs::path path = folder;
    const fs::path steps(relative);
    for (auto step = steps.begin(); step != steps.end(); ++step) {
        path /= *step;
        const bool last = std::next(step) == steps.end();
        std::error_code error;
        const fs::file_status status = fs::symlink_status(path, error);
        if (status.type() == fs::file_type::not_found) return {};
        if (last) return path.string() + ": exists; the issue is written only where none of its files are";
        if (status.type() != fs::file_type::directory) return path.string() + ": exists and is not a folder";
    }
    return {};
}

}  // namespace

std::string WriteIssueFolder(const std::string& folder, std::span<const IssueFile> files) {
    const fs::path root(folder);
    std::error_code error;
    if (Exists(root) && !fs::is_directory(root, error)) return folder + ": exists and is not a folder";
    for (const IssueFile& file : files) {
        if (std::string obstacle = Obstacle(root, file.path); !obstacle.empty()) return obstacle;
    }
    Undo undo;
    if (fs::create_directory(root, error)) {
        undo.Made(root);
    } else if (error) {
        return folder + ": cannot create the folder: " + error.message();
    }
    for (const IssueFile& file : files) {
        const fs::path path = root / fs::path(file.path);
        fs::path parent = root;
        for (const fs::path& step : fs::path(file.path).parent_path()) {
            parent /= step;
            if (fs::create_directory(parent, error)) {
                undo.Made(parent);
            } else if (error) {
                return parent.string() + ": cannot create the folder: " + error.message();
            }
        }
        const std::string_view bytes(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
        if (const int failure = CreateNewFile(path.string(), bytes); failure != 0) {
            return path.string() + ": cannot write the file: " + std::strerror(failure);
        }
        undo.Made(path);
    }
    undo.Keep();
    return {};
}

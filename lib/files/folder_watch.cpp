#include "lib/files/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

namespace {

// What an editor's save may be: written in place, renamed over, created,
// deleted, its permissions changed; and the watched folder itself deleted
// or moved away.
constexpr std::uint32_t kWatchedEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE |
                                         IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// What becomes of the root, seen from its parent.
constexpr std::uint32_t kParentEvents = IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_ATTRIB;

std::string Joined(const std::string& root, const std::string& folder) {
    return folder.empty() ? root : root + "/" + folder;
}

// "a/b/issue/" -> "a/b" and "issue"; "issue" -> "." and "issue".
std::pair<std::string, std::string> ParentAndName(const std::string& root) {
    std::filesystem::path path = std::filesystem::path(root).lexically_normal();
    if (!path.has_filename()) path = path.parent_path();
    const std::string parent = path.parent_path().string();
    return {parent.empty() ? "." : parent, path.filename().string()};
}

}  // namespace

FolderWatch::FolderWatch(std::string root, std::vector<std::string> folders, std::vector<std::string> suffixes,
                         std::chrono::milliseconds quiet)
    : root_(std::move(root)), rootName_(ParentAndName(root_).second), folders_([&folders] {
          folders.insert(folders.begin(), "");
          return folders;
      }()),
      suffixes_(std::move(suffixes)), quiet_(quiet) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) {
        problem_ = std::string("cannot watch files: ") + std::strerror(errno);
        return;
    }
    WatchFolders();
    if (watches_.empty()) {
        problem_ = "cannot watch " + root_ + ": " + std::strerror(errno);
        return;
    }
    parentWatch_ = inotify_add_watch(fd_, ParentAndName(root_).first.c_str(), kParentEvents | IN_ONLYDIR);
}

FolderWatch::~FolderWatch() {
    if (fd_ >= 0) close(fd_);
}

void FolderWatch::WatchFolders() {
    for (const std::string& folder : folders_) {
        const std::string path = Joined(root_, folder);
        const int wd = inotify_add_watch(fd_, path.c_str(), kWatchedEvents | IN_ONLYDIR);
        const auto old = watches_.find(path);
        if (old != watches_.end() && old->second != wd) {
            inotify_rm_watch(fd_, old->second);
            watches_.erase(old);
        }
        if (wd >= 0) watches_[path] = wd;
    }
}

bool FolderWatch::Counts(const char* name) const {
    for (const std::string& suffix : suffixes_) {
        if (std::string_view(name).ends_with(suffix)) return true;
    }
    return false;
}

bool FolderWatch::TakeNotifications() {
    bool changed = false;
    bool foldersChanged = false;
    alignas(inotify_event) std::array<char, 4096> buffer;
    for (;;) {
        const ssize_t length = read(fd_, buffer.data(), buffer.size());
        if (length <= 0) break;  // EAGAIN: nothing more now
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if ((event->mask & IN_Q_OVERFLOW) != 0) {
                // Notifications were lost: anything may have changed.
                changed = true;
                foldersChanged = true;
            } else if (event->wd == parentWatch_) {
                // The root came, went or changed its permissions: all it
                // holds may have.
                if (event->len > 0 && rootName_ == event->name) {
                    changed = true;
                    foldersChanged = true;
                }
            } else if ((event->mask & IN_ATTRIB) != 0 && event->len == 0) {
                // A watched folder's own permissions: its files may be
                // readable now, or no longer.
                changed = true;
            } else if ((event->mask & (IN_ISDIR | IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0) {
                // A folder came, went or was replaced: what it holds may
                // have changed as a whole.
                foldersChanged = true;
                changed = changed || (event->mask & IN_IGNORED) == 0;
            } else if (event->len > 0 && Counts(event->name)) {
                changed = true;
            }
        }
    }
    if (foldersChanged) WatchFolders();
    return changed;
}

bool FolderWatch::Saved(Clock::time_point now) {
    if (fd_ < 0) return false;
    if (TakeNotifications()) {
        pending_ = true;
        lastChange_ = now;
    }
    if (!pending_ || now - lastChange_ < quiet_) return false;
    pending_ = false;
    return true;
}

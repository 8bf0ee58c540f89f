// Watching a few folders for saved files, with the kernel's notifications
// (inotify), for a program that looks now and then without waiting: a look
// costs one read that does not block, and nothing happens in between.
//
// Editors save in several ways: they write the file in place (maybe more
// than once), or write a new file and rename it over the old one, and some
// replace a whole folder. Every such change counts, and so does a change of
// a file's or folder's permissions (which may make it readable again); a
// folder that appears, or replaces one, is watched again. The root's
// parent is watched for the root's name, so that a root deleted and made
// again, or moved away and back, is watched again too. A burst of changes
// counts once, when it has been quiet for a moment.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

class FolderWatch {
public:
    using Clock = std::chrono::steady_clock;

    // Watches `root` and its sub-folders `folders` (relative paths such as
    // "assets/fonts"), those that exist now and those that appear later.
    // Files count when their names end in one of `suffixes` (".txt"); an
    // editor's backup and swap files do not. `quiet`: how long a burst of
    // changes must have been over before it counts.
    FolderWatch(std::string root, std::vector<std::string> folders, std::vector<std::string> suffixes,
                std::chrono::milliseconds quiet);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Why nothing is watched (the kernel refused), or empty.
    const std::string& Problem() const { return problem_; }

    // Takes the notifications there are now, without waiting. True once for
    // each burst of changes, at the first look `quiet` after its last one.
    bool Saved(Clock::time_point now);

private:
    // Watches every folder that exists, and drops the watches of folders
    // that went or were replaced.
    void WatchFolders();
    // Reads what is waiting; true when something counts as a change.
    bool TakeNotifications();
    bool Counts(const char* name) const;

    const std::string root_;
    const std::string rootName_;              // its name in its parent
    const std::vector<std::string> folders_;  // "" is the root itself
    const std::vector<std::string> suffixes_;
    const std::chrono::milliseconds quiet_;
    int fd_ = -1;
    std::string problem_;
    std::map<std::string, int> watches_;  // folder path -> watch descriptor
    int parentWatch_ = -1;                // the root's parent, for the root's name
    bool pending_ = false;                // a burst not counted yet
    Clock::time_point lastChange_;
};

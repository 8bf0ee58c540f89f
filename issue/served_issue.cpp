/*
 * Decides which folder names and paths a served issue may use, and how many bytes are read from
 * each of its files, chosen by the path's ending and folder.
 */
#include "issue/served_issue.h"

#include "lib/files/input_file.h"
#include "lib/music/module_check.h"
#include "lib/png/png_io.h"

bool IsServedName(std::string_view name) {
    // Refusing a leading '.' rules out "." and ".." as well as hidden files.
    if (name.empty() || name.front() == '.') return false;
    for (const char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.';
        if (!plain) return false;
    }
    return true;
}

bool IsServedPath(std::string_view path) {
    while (true) {
        const std::size_t slash = path.find('/');
        // substr with npos takes the rest of the path; an empty part, as in "a//b" or "pages/",
        // fails as an empty name.
        if (!IsServedName(path.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

std::size_t ServedFileLimit(std::string_view path) {
    if (path.ends_with(".png")) return kPngFileLimit;
    // The playlist's modules: every file of music/ but the playlist itself.
    if (path.starts_with("music/") && path != "music/playlist.txt") return kModuleSizeLimit;
    return kTextInputLimit;
}

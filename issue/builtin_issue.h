// The built-in issue's editable files (the catalogue, the page files, the
// title picture, the palette, the font sheets, the soundtrack's playlist
// and its modules, the word list and the note on the guides), embedded at
// build time from app/pages/, assets/ (the modules made from the scores in
// assets/music/) and issue/root/, under their paths in an issue folder.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct IssueFile {
    std::string_view path;  // relative to the issue folder, such as "pages/catalogue.txt"
    std::span<const unsigned char> bytes;
};

extern const std::span<const IssueFile> BuiltInIssueFiles;

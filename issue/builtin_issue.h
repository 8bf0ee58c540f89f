// The built-in issue's editable files (the catalogue, the page files, the
// title picture, the palette, the font sheets, the soundtrack's playlist
// and its modules), embedded at build time from app/pages/ and assets/ (the
// modules made from the scores in assets/music/), under their paths in an
// issue folder.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct IssueFile {
    std::string_view path;  // relative to the issue folder, such as "pages/catalogue.txt"
    std::span<const unsigned char> bytes;
};

extern const std::span<const IssueFile> BuiltInIssueFiles;

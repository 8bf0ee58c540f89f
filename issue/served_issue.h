// What an issue folder served beside the web edition's page may be called
// and hold. The page takes its folder name from its own address and its
// file names from a manifest anyone can write, so it takes only plain
// names; the exporter refuses to publish a folder the page would refuse,
// and both apply this one rule (the page through the issue edition).
#pragma once

#include <cstddef>
#include <string_view>

// Letters, digits, '-', '_' and '.', not '.' first: a name that stays
// inside its folder on every server and needs no escaping in an address.
bool IsServedName(std::string_view name);

// Plain names joined by '/' ("pages/bbs.txt"), so inside the folder.
bool IsServedPath(std::string_view path);

// The most bytes of web-issue.json the page reads: the list of a folder's
// files (issue/read_issue_folder.h has their most) takes a small part of it.
inline constexpr std::size_t kServedManifestLimit = 1u << 20;

// The most bytes the programs read from the file at path: a PNG file's
// limit for pictures and font sheets, a module's for tunes, else a text
// file's.
std::size_t ServedFileLimit(std::string_view path);

// What the web edition's page needs to show an issue folder served beside
// it (web/issue.js): the folder's files, which a browser cannot list, and
// the issue's map.
#pragma once

#include <string>
#include <vector>

#include "app/magazine_map.h"

// The name of the file in the issue folder.
inline constexpr const char* kWebIssueFile = "web-issue.json";

// Every name the page would refuse, the folder's own or a file's, as a
// problem of the folder ("FILE: what is wrong"); none when it can be served.
std::vector<std::string> UnservedNames(const std::string& folder, const std::vector<std::string>& files);

// {"files": [paths from the folder], "map": the web map}
std::string WebIssueJson(const std::vector<std::string>& files, const MagazineMap& map);

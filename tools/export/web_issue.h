// What the web edition's page needs to show an issue folder served beside
// it (web/issue.js): the folder's files, which a browser cannot list. The
// issue's map is no part of it: the program makes that from the files.
#pragma once

#include <string>
#include <vector>

// The name of the file in the issue folder.
inline constexpr const char* kWebIssueFile = "web-issue.json";

// Every name the page would refuse, the folder's own or a file's, as a
// problem of the folder ("FILE: what is wrong"); none when it can be served.
std::vector<std::string> UnservedNames(const std::string& folder, const std::vector<std::string>& files);

// {"files": [paths from the folder]}
std::string WebIssueJson(const std::vector<std::string>& files);

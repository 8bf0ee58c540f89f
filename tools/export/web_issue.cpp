/*
 * Checks an issue folder and its files against the web page's naming rule and writes the JSON list
 * of files the page reads. UnservedNames tests the folder's own final name with IsServedName and
 * each file path with IsServedPath, collecting one message per refusal.
 */
#include "tools/export/web_issue.h"

#include <filesystem>

#include "backends/host/page_map.h"
#include "issue/served_issue.h"
#include "lib/cli/quoted_text.h"

namespace {

constexpr const char* kServedRule = "(the page takes letters, digits, '-', '_' and '.', not '.' first)";

}  // namespace

std::vector<std::string> UnservedNames(const std::string& folder, const std::vector<std::string>& files) {
    namespace fs = std::filesystem;
    std::vector<std::string> problems;
    // The name the page is given is the folder's own, whatever way it was named here ("." or "next/").
    fs::path absolute = fs::absolute(folder).lexically_normal();
    // After normalizing, a path with a trailing separator such as "/srv/next/" has no filename, so
    // its parent "/srv/next" gives the name "next".
    if (!absolute.has_filename()) absolute = absolute.parent_path();
    const std::string name = absolute.filename().string();
    if (!IsServedName(name)) {
        problems.push_back(folder + ": the web edition cannot show a folder named " + QuotedText(name) + ' ' +
                           kServedRule);
    }
    for (const std::string& file : files) {
        if (IsServedPath(file)) continue;
        problems.push_back(ShownName((fs::path(folder) / file).string()) +
                           ": the web edition cannot read a file named " +
                           QuotedText(fs::path(file).filename().string()) + ' ' + kServedRule);
    }
    return problems;
}

std::string WebIssueJson(const std::vector<std::string>& files) {
    std::string json = "{\"files\": [";
    // A comma goes before every entry but the first, in the given order.
    for (std::size_t i = 0; i < files.size(); ++i) json += (i == 0 ? "" : ", ") + JsonString(files[i]);
    return json + "]}\n";
}

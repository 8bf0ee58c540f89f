// Builds a whole issue folder from the fuzzer's bytes and takes it as the
// programs do: read and checked, put in use, its map built (also as the
// web page reads it), and a short run to its last stop. The folder starts
// as the built-in issue; each record of the input replaces or overwrites
// one of its files, or adds a page file:
//   PATH NUL HOW LENGTH-LOW LENGTH-HIGH BYTES
// HOW 0 replaces the file with BYTES, any other writes them over the file
// from HOW/256 of its length on. A PATH that is no file of the issue names
// a new file of pages/ (so hidden files and editors' files come too).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/magazine.h"
#include "app/magazine_map.h"
#include "assets/resources.h"
#include "backends/headless/replay.h"
#include "backends/headless/route_script.h"
#include "backends/host/page_map.h"
#include "issue/builtin_issue.h"
#include "issue/read_issue_folder.h"
#include "tests/fuzz/fuzz_require.h"

namespace {

namespace fs = std::filesystem;

// One scratch folder for the whole run, removed at its end.
struct Scratch {
    fs::path path;
    Scratch() {
        std::string name = (fs::temp_directory_path() / "newsmag_issue_fuzz_XXXXXX").string();
        Require(mkdtemp(name.data()) != nullptr);
        path = name;
    }
    ~Scratch() { fs::remove_all(path); }
};

// A name the fuzzer may give a new page file: one plain name, no folder.
bool PlainName(const std::string& name) {
    if (name.empty() || name.size() > 40 || name == "." || name == "..") return false;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-' ||
                           c == '#' || c == '~';
        if (!plain) return false;
    }
    return true;
}

std::map<std::string, std::string> FilesFromInput(const std::uint8_t* data, std::size_t size) {
    std::map<std::string, std::string> files;
    for (const IssueFile& file : BuiltInIssueFiles) {
        files[std::string(file.path)].assign(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    while (at < input.size()) {
        const std::size_t end = input.find('\0', at);
        if (end == std::string_view::npos || input.size() - end < 4) break;
        std::string path(input.substr(at, end - at));
        const auto how = static_cast<std::uint8_t>(input[end + 1]);
        const std::size_t length = static_cast<std::uint8_t>(input[end + 2]) |
                                   static_cast<std::size_t>(static_cast<std::uint8_t>(input[end + 3])) << 8;
        const std::string_view bytes = input.substr(end + 4, length);
        at = end + 4 + bytes.size();
        if (files.count(path) == 0) {
            if (!PlainName(path)) continue;
            path = "pages/" + path;
        }
        std::string& file = files[path];
        if (how == 0) {
            file.assign(bytes);
        } else {
            const std::size_t from = file.size() * how / 256;
            file.resize(std::max(file.size(), from + bytes.size()));
            file.replace(from, bytes.size(), bytes);
        }
    }
    return files;
}

void WriteFolder(const fs::path& folder, const std::map<std::string, std::string>& files) {
    fs::remove_all(folder);
    for (const auto& [path, bytes] : files) {
        fs::create_directories((folder / path).parent_path());
        std::ofstream(folder / path, std::ios::binary) << bytes;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Scratch scratch;
    const fs::path folder = scratch.path / "issue";
    WriteFolder(folder, FilesFromInput(data, size));

    std::vector<std::string> problems;
    const std::unique_ptr<LoadedIssue> issue = ReadIssueFolder(folder.string(), problems);
    Require((issue == nullptr) == !problems.empty());
    for (const std::string& problem : problems) Require(problem.starts_with(folder.string() + "/"));
    if (!issue) return 0;

    UseIssue(*issue);
    const MagazineMap map = MapOfIssueInUse();
    Require(!map.stops.empty());
    // The web page's map of it, which the program makes from any folder it
    // accepts.
    Require(PageMapJson(map, MenuPalette).ends_with("]}"));
    // A folder that passed every check runs: the way to its last stop ends
    // nowhere on the way (a font too large for the heap would end it).
    const ParsedScript script = ParseScript(RouteScript(RouteTo(map, static_cast<int>(map.stops.size()) - 1)) + "snap last\n", "path");
    Require(script.error.empty());
    ReplayOptions options;
    options.onSnapshot = [](const Snapshot&) {};
    const ReplayResult result = Replay(script.commands, options, MagazineMain);
    Require(!result.ended);
    UseBuiltInIssue();
    return 0;
}

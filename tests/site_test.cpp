// The site as a folder: it reads from disk as from a server, and it is the
// same every time.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "tests/exported_site.h"

namespace {

namespace fs = std::filesystem;

// Links and pictures stay inside the folder, so it reads from disk as it
// does from a server, and nothing is fetched from outside (the empty icon,
// "data:,", fetches nothing at all).
TEST_F(ExportedSite, EveryReferenceIsAFileOfTheSite) {
    const std::regex reference(R"re((?:href|src)="([^"]*)")re");
    for (const auto& entry : fs::directory_iterator(dir_)) {
        if (entry.path().extension() != ".html") continue;
        const std::string html = ReadWhole(entry.path());
        EXPECT_EQ(html.find("://"), std::string::npos) << entry.path();
        for (std::sregex_iterator it(html.begin(), html.end(), reference), end; it != end; ++it) {
            if ((*it)[1] == "data:,") continue;
            EXPECT_TRUE(fs::is_regular_file(dir_ / (*it)[1].str())) << entry.path() << ": " << (*it)[1];
        }
    }
}

// The files under dir, by their path inside it.
std::set<fs::path> FilesUnder(const fs::path& dir) {
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), dir));
    }
    return files;
}

TEST_F(ExportedSite, TwoExportsAreByteIdentical) {
    const fs::path again = dir_.string() + "-again";
    WriteSite(again, Map(), RunTour(Map()));
    const std::set<fs::path> files = FilesUnder(dir_);
    EXPECT_EQ(FilesUnder(again), files);
    for (const fs::path& file : files) EXPECT_EQ(ReadWhole(dir_ / file), ReadWhole(again / file)) << file;
    fs::remove_all(again);
}

}  // namespace

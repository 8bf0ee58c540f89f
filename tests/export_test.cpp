// The reader's archive: its pictures are the runner's snapshots of the same
// places, its links lead where the program's buttons lead, all page text is
// in it, and it is the same every time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <unistd.h>

#include "app/catalogue.h"
#include "lib/png/png_io.h"
#include "tests/test_support.h"
#include "tools/export/html_pages.h"
#include "tools/export/magazine_map.h"
#include "tools/export/site.h"
#include "tools/export/tour.h"
#include "tools/export/web_map.h"

namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One export for all tests of this file, removed at the end.
class ExportedSite : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("newsmag-export-" + std::to_string(getpid()));
        WriteSite(dir_, TheMagazineMap(), RunTour(TheMagazineMap()));
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    static const MagazineMap& Map() { return TheMagazineMap(); }
    static fs::path dir_;
};
fs::path ExportedSite::dir_;

// Whether the exported picture shows exactly what the snapshot shows.
void ExpectSamePicture(const fs::path& file, const Snapshot& snap) {
    const IndexedImage image = ReadIndexedPng(file);
    ASSERT_EQ(image.pixels.size(), 64000u) << file;
    for (std::size_t i = 0; i < 64000; ++i) {
        const auto& colour = image.palette.at(image.pixels[i]);
        const bool same = image.pixels[i] == snap.frameBuffer[i] && colour[0] == snap.rgb[3 * i] &&
                          colour[1] == snap.rgb[3 * i + 1] && colour[2] == snap.rgb[3 * i + 2];
        ASSERT_TRUE(same) << file << " differs at " << i % 320 << "," << i / 320;
    }
}

std::string ClickAt(const HitRect& rect) {
    return "click " + std::to_string(CentreX(rect)) + " " + std::to_string(CentreY(rect)) + "\n";
}

TEST_F(ExportedSite, HasEveryMenuAndScreenOfTheMagazine) {
    int menus = 0, screens = 0;
    std::set<std::string> names;
    for (const Stop& stop : Map().stops) {
        (stop.kind == Stop::Kind::Menu ? menus : screens) += 1;
        names.insert(stop.name);
        EXPECT_TRUE(fs::exists(dir_ / (stop.name + ".html"))) << stop.name;
    }
    EXPECT_EQ(menus, 4);
    EXPECT_EQ(screens, 42);
    std::size_t catalogued = 0;
    for (const PageSequence& sequence : PageSequences) catalogued += sequence.screens.size();
    EXPECT_EQ(static_cast<std::size_t>(screens), catalogued) << "a sequence of the catalogue is missing";
    EXPECT_EQ(names.size(), Map().stops.size()) << "two stops share a file name";
    for (const char* file : {"index.html", "style.css", "transcript.txt", "contact-sheet.png", "pictures/title.png"}) {
        EXPECT_TRUE(fs::exists(dir_ / file)) << file;
    }
}

// Each picture against a fresh run along the path to its place.
TEST_F(ExportedSite, EveryPictureIsTheRunnersSnapshotOfThatPlace) {
    ExpectSamePicture(dir_ / "pictures/title.png", RunMagazine("snap t\n").snapshots.at(0));
    for (const Stop& stop : Map().stops) {
        const ReplayResult run = RunMagazine(PathScript(stop) + "snap s\n");
        ASSERT_FALSE(run.ended) << stop.path;
        ExpectSamePicture(dir_ / PictureFile(stop.name), run.snapshots.at(0));
    }
}

// A click on each button or item of a place shows the place its link names;
// EXIT in the main menu ends the program.
TEST_F(ExportedSite, EveryLinkLeadsWhereTheButtonLeads) {
    for (const Stop& stop : Map().stops) {
        for (const StopLink& link : stop.links) {
            const std::string where = stop.path + " " + link.label;
            const ReplayResult run = RunMagazine(PathScript(stop) + ClickAt(link.rect) + "snap s\n");
            if (link.to == kEnd) {
                EXPECT_TRUE(run.ended && run.exitCode == 0) << where;
                continue;
            }
            ASSERT_FALSE(run.ended) << where;
            const Stop& target = Map().stops[static_cast<std::size_t>(link.to)];
            ExpectSamePicture(dir_ / PictureFile(target.name), run.snapshots.at(0));
            EXPECT_NE(ReadWhole(dir_ / (stop.name + ".html")).find("href=\"" + target.name + ".html\">" + link.label),
                      std::string::npos)
                << where;
        }
    }
}

TEST_F(ExportedSite, EveryPageLineIsInItsPageAndInTheTranscript) {
    const std::string transcript = ReadWhole(dir_ / "transcript.txt");
    for (const Stop& stop : Map().stops) {
        const std::string html = ReadWhole(dir_ / (stop.name + ".html"));
        EXPECT_NE(html.find(HtmlEscape(stop.title)), std::string::npos) << stop.path;
        for (const PageLine& line : stop.lines) {
            EXPECT_NE(html.find(">" + HtmlEscape(line.text) + "<"), std::string::npos) << stop.path << ": " << line.text;
            EXPECT_NE(transcript.find(std::string(line.text)), std::string::npos) << stop.path << ": " << line.text;
        }
    }
}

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

// A picture's description says what the screen shows: the menu font skips
// lower case, so the item labelled "INTERNET FTPs" reads INTERNET FTP.
TEST_F(ExportedSite, MenuPicturesAreDescribedAsTheyShow) {
    const std::string page = ReadWhole(dir_ / "distro-sites.html");
    std::smatch alt;
    ASSERT_TRUE(std::regex_search(page, alt, std::regex("<img class=\"screen\"[^>]* alt=\"([^\"]*)\"")));
    EXPECT_NE(alt[1].str().find("the items BBS, INTERNET FTP, SOUND DISTRO CHANNEL and the EXIT button."),
              std::string::npos)
        << alt[1];
}

TEST_F(ExportedSite, TwoExportsAreByteIdentical) {
    const fs::path again = dir_.string() + "-again";
    WriteSite(again, Map(), RunTour(Map()));
    const std::set<fs::path> files = FilesUnder(dir_);
    EXPECT_EQ(FilesUnder(again), files);
    for (const fs::path& file : files) EXPECT_EQ(ReadWhole(dir_ / file), ReadWhole(again / file)) << file;
    fs::remove_all(again);
}

// The web page knows the screen by its fingerprint, so no two may share one;
// and a lit button must not change it.
TEST(Export, EveryScreenHasAFingerprintOfItsOwn) {
    const TourPictures pictures = RunTour(TheMagazineMap());
    std::set<std::uint32_t> seen{ScreenFingerprint(pictures.title.image)};
    for (const ScreenPicture& picture : pictures.stops) {
        EXPECT_TRUE(seen.insert(ScreenFingerprint(picture.image)).second);
    }
    IndexedImage lit = pictures.stops.front().image;
    lit.pixels[22 * 320 + 5] = lit.pixels[22 * 320 + 5] == 0 ? 1 : 0;  // inside the EXIT button's cell
    EXPECT_EQ(ScreenFingerprint(lit), ScreenFingerprint(pictures.stops.front().image));
}

TEST(Export, LineColourIsTheSquareOfItsCodeInTheDac) {
    DacTable dac{};
    dac[(100 * 100 % 256) * 3] = 63;  // entry 16: red at full strength
    dac[(100 * 100 % 256) * 3 + 2] = 21;
    EXPECT_EQ(InkColour(dac, 100), "#ff0055");
    EXPECT_EQ(InkColour(dac, 0), "#000000");
}

}  // namespace

// The web page knows a screen by its fingerprint, computed over the same
// pixels here and in the page: the button words, which light up under the
// pointer, are left out, exactly their cells and nothing more; the map
// tells the page which pixels those are.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/magazine_map.h"
#include "issue/use_issue_folder.h"
#include "issue/write_issue.h"
#include "tests/test_support.h"
#include "tools/export/tour.h"
#include "tools/export/web_map.h"

namespace {

IndexedImage Blank() {
    IndexedImage image;
    image.width = 320;
    image.height = 200;
    image.pixels.assign(320 * 200, 0);
    image.palette = {{0, 0, 0}, {255, 255, 255}};
    return image;
}

struct Pixel {
    int x, y;
    bool counted;
};

// The corners of the EXIT/NEXT cells (x 0..31, y 20..27) and the MENU cells
// (x 280..311, y 190..197), and the pixels just past them.
const Pixel kPixels[] = {
    {0, 20, false},  {31, 20, false},  {0, 27, false},   {31, 27, false},
    {32, 20, true},  {31, 19, true},   {0, 28, true},    {32, 27, true},
    {280, 190, false}, {311, 197, false}, {279, 190, true}, {280, 189, true},
    {312, 197, true},  {311, 198, true},  {160, 100, true},
};

TEST(WebMap, TheFingerprintLeavesOutExactlyTheButtonCells) {
    const std::uint32_t blank = ScreenFingerprint(Blank());
    for (const Pixel& pixel : kPixels) {
        IndexedImage lit = Blank();
        lit.pixels[static_cast<std::size_t>(pixel.y * 320 + pixel.x)] = 1;
        EXPECT_EQ(ScreenFingerprint(lit) != blank, pixel.counted) << pixel.x << ", " << pixel.y;
    }
}

// The page leaves out the pixels the map lists: exactly those the
// fingerprint leaves out.
TEST(WebMap, ListsThePixelsTheFingerprintLeavesOut) {
    const std::string script = WebMapScript(TheMagazineMap());
    std::smatch runs;
    ASSERT_TRUE(std::regex_search(script, runs, std::regex(R"("fingerprintSkips": \[(.*)\],)")));
    const std::string listedRuns = runs[1].str();
    std::vector<bool> listed(320 * 200);
    IndexedImage listedLit = Blank();
    const std::regex run(R"(\[(\d+),(\d+)\])");
    for (std::sregex_iterator it(listedRuns.begin(), listedRuns.end(), run), end; it != end; ++it) {
        const int first = std::stoi((*it)[1].str());
        const int count = std::stoi((*it)[2].str());
        ASSERT_LE(first + count, 320 * 200);
        for (int i = first; i < first + count; ++i) {
            listed[static_cast<std::size_t>(i)] = true;
            listedLit.pixels[static_cast<std::size_t>(i)] = 1;
        }
    }
    EXPECT_EQ(ScreenFingerprint(listedLit), ScreenFingerprint(Blank()));
    for (const Pixel& pixel : kPixels) {
        EXPECT_EQ(listed[static_cast<std::size_t>(pixel.y * 320 + pixel.x)], !pixel.counted) << pixel.x << ", " << pixel.y;
    }
}

// The web page knows the screen by its fingerprint, so no two may share one;
// and a lit button must not change it.
TEST(WebMap, EveryScreenHasAFingerprintOfItsOwn) {
    const TourPictures pictures = RunTour(TheMagazineMap());
    std::set<std::uint32_t> seen{ScreenFingerprint(pictures.title.image)};
    for (const ScreenPicture& picture : pictures.stops) {
        EXPECT_TRUE(seen.insert(ScreenFingerprint(picture.image)).second);
    }
    IndexedImage lit = pictures.stops.front().image;
    lit.pixels[22 * 320 + 5] = lit.pixels[22 * 320 + 5] == 0 ? 1 : 0;  // inside the EXIT button's cell
    EXPECT_EQ(ScreenFingerprint(lit), ScreenFingerprint(pictures.stops.front().image));
}

// However deep in a long sequence, a stop's entry says only its own step
// from the stop before it: the map grows with the screens, not with their
// square. The way to the last screen is still whole when followed back.
TEST(WebMap, AStopsEntryDoesNotGrowWithTheScreensBeforeIt) {
    constexpr int kScreens = 200;
    const ScratchFolder scratch;
    const std::string folder = scratch / "issue";
    ASSERT_EQ(WriteIssueFolder(folder, BuiltInIssueFiles), "");
    std::string members = "sequence MembersPages\nmenu infos\ntitle 95 |MEMBERS :\n";
    for (int i = 1; i <= kScreens; ++i) {
        members += "screen\n 7 1 1 |Member " + std::to_string(i) + (i < kScreens ? "\nend next\n" : "\nend exit\n");
    }
    std::ofstream(folder + "/pages/members.txt", std::ios::binary) << members;
    const std::unique_ptr<LoadedIssue> issue = UseIssueFolder(folder);
    ASSERT_NE(issue, nullptr);
    const MagazineMap map = MapOfIssueInUse();
    const std::string json = WebMapJson(map);
    UseBuiltInIssue();

    const auto entry = [&json](int screen) {
        const std::size_t at = json.find("{\"path\":\"infos/members/" + std::to_string(screen) + "\"");
        EXPECT_NE(at, std::string::npos) << screen;
        return json.substr(at, json.find('\n', at) - at);
    };
    // Their texts, places and numbers differ by a few digits.
    EXPECT_LE(entry(kScreens).size(), entry(2).size() + 12);

    int last = 0;
    while (map.stops[static_cast<std::size_t>(last)].path != "infos/members/" + std::to_string(kScreens)) ++last;
    const std::vector<ClickPoint> clicks = RouteTo(map, last).clicks;
    ASSERT_EQ(clicks.size(), 2u + kScreens - 1);  // INFOS, MEMBERS, then NEXT on every screen before
    for (std::size_t i = 2; i < clicks.size(); ++i) EXPECT_EQ(clicks[i], PointIn(NextButton));
}

}  // namespace

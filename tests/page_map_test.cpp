// The map the web page's text panel reads, as the program makes it from the
// issue in use: its texts in their ink, a screen added to a folder as soon
// as the folder is read, each stop's entry of its own size however long
// the way to it, and the stop a reader's place names.
#include "backends/host/page_map.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/issue_content.h"
#include "assets/resources.h"
#include "backends/headless/route_script.h"
#include "issue/builtin_issue.h"
#include "issue/use_issue_folder.h"
#include "issue/write_issue.h"
#include "tests/test_support.h"

namespace {

TEST(PageMap, LineColourIsTheSquareOfItsCodeInThePalette) {
    DacTable dac{};
    dac[(100 * 100 % 256) * 3] = 63;  // entry 16: red at full strength
    dac[(100 * 100 % 256) * 3 + 2] = 21;
    EXPECT_EQ(InkColour(dac, 100), "#ff0055");
    EXPECT_EQ(InkColour(dac, 0), "#000000");
}

TEST(PageMap, JsonStringsEscapeQuotesBackslashesAndControlBytes) {
    EXPECT_EQ(JsonString("say \"hi\" \\ \x1b[2J\n"), R"("say \"hi\" \\ \u001b[2J\u000a")");
}

// A built-in issue's copy whose MEMBERS sequence has `screens` screens.
struct MembersCopy {
    explicit MembersCopy(int screens) {
        EXPECT_EQ(WriteIssueFolder(folder, BuiltInIssueFiles), "");
        std::string members = "sequence MembersPages\nmenu infos\ntitle 95 |MEMBERS :\n";
        for (int i = 1; i <= screens; ++i) {
            members += "screen\n 7 1 1 |Member " + std::to_string(i) + (i < screens ? "\nend next\n" : "\nend exit\n");
        }
        std::ofstream(folder + "/pages/members.txt", std::ios::binary) << members;
        issue = UseIssueFolder(folder);
        EXPECT_NE(issue, nullptr);
    }
    ~MembersCopy() { UseBuiltInIssue(); }

    const ScratchFolder scratch;
    const std::string folder = scratch / "issue";
    std::unique_ptr<LoadedIssue> issue;
};

std::string EntryOf(const std::string& json, const std::string& path) {
    const std::size_t at = json.find("{\"path\":\"" + path + "\"");
    EXPECT_NE(at, std::string::npos) << path;
    return at == std::string::npos ? "" : json.substr(at, json.find('\n', at) - at);
}

// Made from the folder as read, the map has the screen an editor added,
// with its place among the sequence's screens and its text in its ink.
TEST(PageMap, HasTheScreensOfTheIssueInUse) {
    const MembersCopy copy(3);
    const std::string json = PageMapJson(MapOfIssueInUse(), MenuPalette);
    const std::string third = EntryOf(json, "infos/members/3");
    EXPECT_NE(third.find("\"place\":\"MEMBERS, screen 3 of 3\""), std::string::npos) << third;
    EXPECT_NE(third.find("\"text\":\"Member 3\",\"ink\":" + JsonString(InkColour(MenuPalette, 1))), std::string::npos)
        << third;
    EXPECT_EQ(json.find("infos/members/4"), std::string::npos);
}

// However deep in a long sequence, a stop's entry holds only its own
// things: the map grows with the screens, not with their square. The way to
// the last screen, which the program follows back, is still whole.
TEST(PageMap, AStopsEntryDoesNotGrowWithTheScreensBeforeIt) {
    constexpr int kScreens = 200;
    const MembersCopy copy(kScreens);
    const MagazineMap map = MapOfIssueInUse();
    const std::string json = PageMapJson(map, MenuPalette);
    // Their texts, places and numbers differ by a few digits.
    EXPECT_LE(EntryOf(json, "infos/members/" + std::to_string(kScreens)).size(),
              EntryOf(json, "infos/members/2").size() + 12);
    const Route route = RouteTo(map, NearestStop(map, "infos/members/" + std::to_string(kScreens)));
    // INFOS, MEMBERS, then NEXT on every screen before.
    ASSERT_EQ(route.clicks.size(), 2u + kScreens - 1);
    EXPECT_EQ(route.clicks.back(), PointIn(NextButton));
}

// Where a run stopped, the reader's place names the stop the page shows.
TEST(PageMap, TheReadersPlaceNamesTheStopShown) {
    const MagazineMap& map = TheMagazineMap();
    RunMagazine("snap t\n");
    EXPECT_EQ(StopOfPlace(map, TheReaderPlace), kTitleStop);
    for (const char* path : {"main", "distro-sites", "distro-sites/bbs/2", "infos/members/2"}) {
        const int stop = NearestStop(map, path);
        ASSERT_EQ(map.stops[static_cast<std::size_t>(stop)].path, path);
        RunMagazine(RouteScript(RouteTo(map, stop)) + "snap s\n");
        EXPECT_EQ(StopOfPlace(map, TheReaderPlace), stop) << path;
    }
}

}  // namespace

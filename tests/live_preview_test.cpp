// The live preview without a window: the reader's place as the magazine
// keeps it, the stop it names in a changed issue, and what a save does.
#include "backends/host/live_preview.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "backends/headless/route_script.h"
#include "backends/host/route_path.h"
#include "issue/use_issue_folder.h"
#include "issue/write_issue.h"
#include "tests/test_module.h"
#include "tests/test_support.h"

namespace {

using Step = FastPath::Step;

// Clicks a point inside the rectangle, written as a line of the replay script.
std::string Click(const HitRect& rect) { return ClickLine(PointIn(rect)); }

// If the path names no stop, the expectation fails and 0 is returned, so callers that index stops
// with the result stay in range.
int StopNamed(const MagazineMap& map, const std::string& path) {
    const int stop = StopAt(map, path);
    EXPECT_NE(stop, kEnd) << "no stop " << path;
    return stop == kEnd ? 0 : stop;
}

// The runner's script from the title to the stop.
std::string ScriptTo(const MagazineMap& map, int stop) { return RouteScript(RouteTo(map, stop)); }

// Where a run that took a stop's clicks stopped, the magazine's record of
// the place names that stop: every menu and every screen.
TEST(ReaderPlace, NamesEveryStopAReaderReaches) {
    // The comma expression first runs a replay that only snaps the title, then reads the place the
    // magazine recorded there.
    EXPECT_EQ(PathOfPlace((RunMagazine("snap t\n"), TheReaderPlace)), "") << "the title";
    const MagazineMap& map = TheMagazineMap();
    // For each stop, the test replays the route from the title to that stop, and the recorded
    // place must name exactly that stop's path.
    for (std::size_t i = 0; i < map.stops.size(); ++i) {
        RunMagazine(ScriptTo(map, static_cast<int>(i)) + "snap s\n");
        EXPECT_EQ(PathOfPlace(TheReaderPlace), map.stops[i].path);
    }
}

TEST(ReaderPlace, LeavingASequenceOrMenuLeavesItsPlace) {
    const MagazineMap& map = TheMagazineMap();
    // members/2 is the last built-in screen of its sequence. One EXIT from there leads to the menu
    // above and a second to the main menu.
    const std::string script = ScriptTo(map, StopNamed(map, "infos/members/2"));  // its button is EXIT
    RunMagazine(script + Click(ExitButton) + "snap s\n");
    EXPECT_EQ(PathOfPlace(TheReaderPlace), "infos");
    RunMagazine(script + Click(ExitButton) + Click(ExitButton) + "snap s\n");
    EXPECT_EQ(PathOfPlace(TheReaderPlace), "main");
}

TEST(NearestStop, IsTheStopOrTheNearestOneTheIssueHas) {
    const MagazineMap& map = TheMagazineMap();
    // The stops of one sequence are consecutive, so screen 1's stop plus one is screen 2; the
    // ASSERT checks this before the cases rely on it.
    const int lastMembers = StopNamed(map, "infos/members/1") + 1;  // the built-in MEMBERS has two screens
    ASSERT_EQ(map.stops[static_cast<std::size_t>(lastMembers)].path, "infos/members/2");
    // A path past the sequence's screens falls back to its last screen, and a missing sequence
    // falls back to the menu above it. Anything unknown at the top falls back to stop 0.
    const struct {
        const char* path;
        int stop;
    } cases[] = {
        {"main", 0},
        {"infos", StopNamed(map, "infos")},
        {"infos/members/2", lastMembers},
        {"infos/members/9", lastMembers},  // screens went: the sequence's last
        {"infos/gone/3", StopNamed(map, "infos")},  // the sequence went: the menu above
        {"gone/sequence/1", 0},
        {"gone", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(NearestStop(map, c.path), c.stop) << c.path;
}

// A copy of the built-in issue under a live preview, saved as an editor
// saves it.
class LivePreviewTest : public testing::Test {
protected:
    // Writes the built-in issue's files into the scratch folder, puts that folder into use and
    // starts the preview on it. Each expectation makes a failed setup show up in every test.
    LivePreviewTest() {
        EXPECT_EQ(WriteIssueFolder(folder_, BuiltInIssueFiles), "");
        std::unique_ptr<LoadedIssue> issue = UseIssueFolder(folder_);
        EXPECT_NE(issue, nullptr);
        preview_.emplace(folder_, std::move(issue));
        EXPECT_EQ(preview_->Problem(), "");
    }
    // The loaded issue was moved into the preview, so the built-in issue goes back into use before
    // the preview is reset.
    ~LivePreviewTest() override {
        UseBuiltInIssue();
        preview_.reset();
    }

    // Rewrites pages/members.txt with the first occurrence of from replaced by to. The ASSERT
    // stops the test if from is absent, so a save that changes nothing cannot pass unnoticed.
    void SaveMembers(const std::string& from, const std::string& to) {
        const std::string path = folder_ + "/pages/members.txt";
        std::string text = FileText(path);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        std::ofstream(path, std::ios::binary) << text.replace(at, from.size(), to);
    }

    // The look once the save has been quiet long enough; a later save is
    // looked at later than the looks before it.
    LivePreview::Look LookAfterSave(const ReaderPlace& place,
                                    LivePreview::Clock::time_point now = LivePreview::Clock::now()) {
        // A look at the save's own time must give nothing: a save is read only once kSaveQuietTime
        // has passed.
        EXPECT_EQ(preview_->LookAt(now, place).result, LivePreview::Look::Result::kNothing) << "too soon";
        return preview_->LookAt(now + kSaveQuietTime, place);
    }

    // Replays the route to the named stop and returns the place the magazine recorded there.
    static ReaderPlace PlaceOf(const std::string& path) {
        const MagazineMap& map = TheMagazineMap();
        RunMagazine(ScriptTo(map, StopNamed(map, path)) + "snap s\n");
        return TheReaderPlace;
    }

    const ScratchFolder scratch_;
    // Members are initialised in declaration order, so scratch_ exists before this path is built
    // from it.
    const std::string folder_ = scratch_ / "issue";
    // Optional, so that the preview can be built after the folder is written and reset at a chosen
    // point in the destructor.
    std::optional<LivePreview> preview_;
};

TEST_F(LivePreviewTest, AFaultySaveKeepsTheIssueAndSaysEveryProblem) {
    const ReaderPlace place = PlaceOf("infos/members/1");
    const std::vector<Snapshot> before = RunMagazine("key Enter\nsnap m\n").snapshots;
    // Turns a line's row 7 into 99, which lies outside 1..20. The field keeps its width, so only
    // the row is wrong.
    SaveMembers(" 7  1   1 |Kestrel", "99  1   1 |Kestrel");
    const LivePreview::Look look = LookAfterSave(place);
    EXPECT_EQ(look.result, LivePreview::Look::Result::kFaulty);
    ASSERT_EQ(look.problems.size(), 1u);
    EXPECT_EQ(look.problems[0], folder_ + "/pages/members.txt:9: row 99 is outside 1..20");
    // The look's problems carry full paths; BandLines shows them relative to the issue folder.
    EXPECT_EQ(preview_->BandLines(look.problems), std::vector<std::string>{"pages/members.txt:9: row 99 is outside 1..20"});
    // The faulty save leaves the earlier issue in use: the main menu after Enter looks the same as
    // before the save.
    EXPECT_EQ(RunMagazine("key Enter\nsnap m\n").snapshots.at(0).frameBuffer, before.at(0).frameBuffer);
}

// Opening a named pipe would wait for a writer, and the window with it.
TEST_F(LivePreviewTest, ANamedPipeInTheFolderIsRefusedAtOnceAndItsRemovalSeen) {
    const ReaderPlace place = PlaceOf("infos/members/1");
    const std::string pipe = folder_ + "/pages/zz.txt";
    // Mode 0600 creates a named pipe where a page file would be. The preview must refuse it
    // without opening it, since opening would block.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const LivePreview::Look look = LookAfterSave(place);
    EXPECT_EQ(look.result, LivePreview::Look::Result::kFaulty);
    EXPECT_EQ(look.problems, std::vector<std::string>{pipe + ": cannot read the file: it is a named pipe, not a regular file"});
    std::filesystem::remove(pipe);
    // This look is placed 2 × kSaveQuietTime ahead, so it comes after the earlier looks. With the
    // pipe gone, the folder reads cleanly and the preview reloads.
    EXPECT_EQ(LookAfterSave(place, LivePreview::Clock::now() + 2 * kSaveQuietTime).result,
              LivePreview::Look::Result::kReload);
}

TEST_F(LivePreviewTest, AGoodSavePutsTheChangeInUseOnTheWayToTheReadersPlace) {
    const ReaderPlace place = PlaceOf("infos/members/2");
    SaveMembers("Kestrel - Marc Aubreton", "Kestrel - Marc Aubretin");
    const LivePreview::Look look = LookAfterSave(place);
    EXPECT_EQ(look.result, LivePreview::Look::Result::kReload);
    EXPECT_EQ(look.goodSave, folder_ + ": read again, no errors");
    // After a reload, the next run's steps must equal the fast path along the route to the
    // reader's stop in the map of the issue now in use.
    const FastPath path = preview_->NextRun();
    const MagazineMap map = MapOfIssueInUse();
    EXPECT_EQ(path.Steps(), FastPathAlong(RouteTo(map, StopNamed(map, "infos/members/2"))).Steps());
    bool changed = false;
    // The changed line is on screen 1 and the reader is on screen 2, so the change shows on the
    // way there.
    for (const PageLine& line : map.stops[static_cast<std::size_t>(StopNamed(map, "infos/members/1"))].lines) {
        changed = changed || line.text == "Kestrel - Marc Aubretin";
    }
    EXPECT_TRUE(changed);
}

// A tracker saves its module in place; the playlist names a new tune.
TEST_F(LivePreviewTest, ASavedModuleOrPlaylistIsCheckedAndItsTunesTakenOnce) {
    const ReaderPlace place = PlaceOf("infos/members/1");
    // Only the first 1200 bytes of a module, which the check must refuse as truncated. The
    // upper-case .MOD name is accepted later.
    std::ofstream(folder_ + "/music/extra.MOD", std::ios::binary) << TestModule().substr(0, 1200);
    std::ofstream(folder_ + "/music/playlist.txt", std::ios::app) << "extra.MOD | 1 | Extra | Kestrel\n";
    LivePreview::Look look = LookAfterSave(place);
    EXPECT_EQ(look.result, LivePreview::Look::Result::kFaulty);
    EXPECT_EQ(look.problems, std::vector<std::string>{folder_ + "/music/extra.MOD: a damaged or truncated module: the "
                                                                "player cannot read it whole"});
    // The whole module is written to the same path, as a tracker saving in place would do.
    std::ofstream(folder_ + "/music/extra.MOD", std::ios::binary) << TestModule(1, "extra");
    look = LookAfterSave(place, LivePreview::Clock::now() + 2 * kSaveQuietTime);
    ASSERT_EQ(look.result, LivePreview::Look::Result::kReload);
    preview_->NextRun();
    // TakeTunes hands the reloaded tunes over once; the next call returns none.
    const std::vector<Tune> tunes = preview_->TakeTunes();
    ASSERT_FALSE(tunes.empty());
    EXPECT_EQ(tunes.back().title, "Extra");
    EXPECT_EQ(tunes.back().module, TestModule(1, "extra"));
    EXPECT_TRUE(preview_->TakeTunes().empty());
}

TEST_F(LivePreviewTest, AReaderOnTheTitleStaysThere) {
    SaveMembers("Kestrel - Marc Aubreton", "Kestrel - Marc Aubretin");
    // A default ReaderPlace is the title. The reload still happens, but the next run has no steps,
    // so the reader stays on the title.
    EXPECT_EQ(LookAfterSave(ReaderPlace{}).result, LivePreview::Look::Result::kReload);
    EXPECT_EQ(preview_->NextRun().Steps(), std::vector<Step>{});
}

}  // namespace

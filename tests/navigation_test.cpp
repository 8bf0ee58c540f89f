// Whole flows through the menus and pages, driven by replay scripts; every
// check is on what the display shows and how the program ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/test_support.h"

namespace {

// Scripts that lead to a known screen (the title is dismissed with Enter).
const std::string kMain = "key Enter\n";
const std::string kInfos = kMain + "click 100 115\n";
const std::string kMembers1 = kInfos + "click 100 75\n";
const std::string kMembers2 = kMembers1 + "click 10 20\n";
const std::string kReleases = kMain + "click 100 75\n";
const std::string kDistro = kMain + "click 100 95\n";
const std::string kBbs1 = kDistro + "click 100 75\n";
const std::string kFansClub = kInfos + "click 100 135\n";
const std::string kNewReleases = kReleases + "click 100 135\n";

bool SameScreen(const Snapshot& a, const Snapshot& b) {
    return std::equal(a.frameBuffer.begin(), a.frameBuffer.begin() + 64000, b.frameBuffer.begin()) &&
           a.dac == b.dac;
}

// The screen a script ends on, as a snapshot named "s".
Snapshot ScreenAfter(const std::string& script) {
    const ReplayResult result = RunMagazine(script + "snap s\n");
    EXPECT_FALSE(result.ended) << script;
    return SnapshotNamed(result, "s");
}

struct Scenario {
    const char* what;
    std::string script;
    std::string expectedScreen;  // a script that ends on the same screen
};

void PrintTo(const Scenario& s, std::ostream* out) { *out << s.what; }

class NavigationTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(NavigationTest, EndsOnTheExpectedScreen) {
    const Scenario& s = GetParam();
    EXPECT_TRUE(SameScreen(ScreenAfter(s.script), ScreenAfter(s.expectedScreen))) << s.what;
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, NavigationTest,
    ::testing::Values(
        Scenario{"Escape at an INFOS NEXT wait does nothing", kMembers1 + "key Esc\n", kMembers1},
        Scenario{"any other key there goes on", kMembers1 + "key Esc\nkey 'q'\n", kMembers2},
        Scenario{"a cursor key advances two screens", kMembers1 + "key Down\n", kInfos},
        Scenario{"Escape ending an EXIT wait leaves the sub-menu too", kFansClub + "key Esc\n", kMain},
        Scenario{"another key ending an EXIT wait is ignored", kFansClub + "key Enter\n", kInfos},
        Scenario{"EXIT click on a last screen returns to the sub-menu", kFansClub + "click 10 20\n", kInfos},
        Scenario{"a held button chooses nothing on the next screen", kMain + "move 100 75\npress\n", kReleases},
        Scenario{"NEWEST RELEASES beyond its rectangle chooses nothing", kReleases + "click 400 135\n", kReleases},
        Scenario{"NEWEST RELEASES inside its rectangle opens the page", kReleases + "click 200 135\n", kNewReleases},
        Scenario{"Escape at the greetings page is ignored by the main menu",
                 kMain + "click 100 135\nkey Esc\n", kMain},
        Scenario{"MENU on a DISTRO SITES screen returns to its sub-menu", kBbs1 + "click 600 190\n", kDistro},
        Scenario{"Escape on a DISTRO SITES screen returns to its sub-menu", kBbs1 + "key Esc\n", kDistro},
        Scenario{"NEXT on a DISTRO SITES screen goes on", kBbs1 + "click 10 20\n", kBbs1 + "key Enter\n"},
        Scenario{"EXIT in a sub-menu returns to the main menu", kInfos + "click 10 20\n", kMain},
        Scenario{"Escape in a sub-menu returns to the main menu", kInfos + "key Esc\n", kMain}));

TEST(Navigation, OnlyTheFirstMainMenuDisplayFadesIn) {
    const ReplayResult result = RunMagazine(kInfos + "snap infos\nclick 10 20\nsnap main\n");
    EXPECT_EQ(SnapshotNamed(result, "infos").frame, 192);
    EXPECT_EQ(SnapshotNamed(result, "main").frame, 192);
}

// A click on an item and an Escape in the same pass: the click is tested
// first, then the Escape sets "leave".
TEST(Navigation, ClickAndEscapeInOnePassLeave) {
    HeadlessPlatform machine;
    const RunResult run = RunMagazineWith(machine, [&](int settle) {
        if (settle == 0) {
            machine.PressKey({13, 28});  // dismiss the title
        } else if (settle == 1) {
            machine.MovePointer(100, 115);  // onto INFOS
            machine.SetButtons(1);
            machine.PressKey({27, 1});
        } else {
            return false;
        }
        return true;
    });
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0);
}

}  // namespace

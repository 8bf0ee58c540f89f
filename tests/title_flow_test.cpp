#include <gtest/gtest.h>

#include <algorithm>

#include "assets/resources.h"
#include "mouse/mouse.h"
#include "dos/console.h"
#include "dos/runtime.h"
#include "tests/test_support.h"

namespace {

constexpr long kFade = 64;

TEST(TitleFlow, NormalRunEndsWithZeroAfterItsFades) {
    // Enter ends the title and is then ignored by the menu's first pass;
    // Escape in a later pass leaves.
    const ReplayResult result = RunMagazine("snap title\nkey Enter\nsnap menu\nkey Esc\n");
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(SnapshotNamed(result, "title").frame, kFade);
    EXPECT_EQ(SnapshotNamed(result, "menu").frame, 3 * kFade);  // title out, menu in
    EXPECT_EQ(result.frames, 4 * kFade);
    EXPECT_EQ(result.speakerOffCount, 1);  // the exit procedure ran once
    EXPECT_FALSE(result.pointerVisible);   // and reset the driver
}

// The title picture, 164 pixels wide, stands in columns 78..241 on black,
// and after the fade-in the display shows it in its own palette.
TEST(TitleFlow, TitleIsCentredAndFadedInFully) {
    const ReplayResult result = RunMagazine("snap title\n");
    const Snapshot& title = SnapshotNamed(result, "title");
    constexpr int kWidth = 164, kLeft = 78;
    const std::uint8_t* picture = TitlePicture.data() + 4;  // past the record's size words
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const bool inPicture = x >= kLeft && x < kLeft + kWidth;
            ASSERT_EQ(title.frameBuffer[y * 320 + x], inPicture ? picture[y * kWidth + x - kLeft] : 0)
                << x << ", " << y;
        }
    }
    EXPECT_TRUE(std::equal(title.dac.begin(), title.dac.end(), TitlePalette.begin(), TitlePalette.end()));
}

// After the title the display shows the menu palette, except entry 0, the
// colour of every cleared pixel, which is the dark purple of all menus and pages.
TEST(TitleFlow, MenusStandOnTheMenuPaletteWithADarkPurpleBackground) {
    const ReplayResult result = RunMagazine("key Enter\nsnap menu\n");
    const Snapshot& menu = SnapshotNamed(result, "menu");
    EXPECT_EQ(menu.dac[0], 11);
    EXPECT_EQ(menu.dac[1], 1);
    EXPECT_EQ(menu.dac[2], 11);
    EXPECT_TRUE(std::equal(menu.dac.begin() + 3, menu.dac.end(), MenuPalette.begin() + 3, MenuPalette.end()));
}

TEST(TitleFlow, EscapeAtTheTitleDoesNotEndTheProgram) {
    const ReplayResult result = RunMagazine("key Esc\nsnap menu\n");
    EXPECT_FALSE(result.ended);
    const ReplayResult later = RunMagazine("key Esc\nkey Esc\n");
    EXPECT_TRUE(later.ended);
    EXPECT_EQ(later.exitCode, 0);
}

TEST(TitleFlow, KeyOrButtonHeldFromStartEndsTheTitleAfterTheFadeIn) {
    for (bool useKey : {true, false}) {
        HeadlessPlatform machine;
        if (useKey) {
            machine.PressKey({'x', 45});
        } else {
            machine.SetButtons(1);
        }
        long firstSettle = -1;
        RunMagazineWith(machine, [&](int) {
            firstSettle = machine.Frames();
            return false;
        });
        // The first time the program waits for input it is already in the
        // main menu: title fade-in, fade-out, menu fade-in.
        EXPECT_EQ(firstSettle, 3 * kFade) << (useKey ? "key" : "button");
    }
}

TEST(TitleFlow, BreakDuringTheTitleEndsAtTheMenusFirstHitTest) {
    const ReplayResult result = RunMagazine("break\nsnap end\n");
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, kBreakExitCode);
    EXPECT_EQ(result.console, "Break\n^C\n");
    EXPECT_EQ(result.frames, 2 * kFade);  // before the menu faded in
    EXPECT_EQ(result.speakerOffCount, 2);
    const Snapshot& end = SnapshotNamed(result, "end");
    for (int i = 0; i < 768; ++i) ASSERT_EQ(end.dac[i], 0);
}

TEST(TitleFlow, RunsRepeatInOneProcess) {
    for (int run = 0; run < 3; ++run) {
        const ReplayResult result = RunMagazine("key Enter\nkey Esc\n");
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.frames, 4 * kFade);
        EXPECT_EQ(HeapInUse(), 0u);
    }
}

}  // namespace

// An issue held at run time: the built-in issue read that way looks the
// same, pixel for pixel, and a changed copy shows exactly its changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/furniture.h"
#include "app/issue_content.h"
#include "tests/test_support.h"
#include "text/grid_font.h"

namespace {

std::string Click(const HitRect& rect) {
    return "click " + std::to_string((rect.x1 + rect.x2 - 1) / 2) + " " +
           std::to_string((rect.y1 + rect.y2 - 1) / 2) + "\n";
}

// The first sequence of a sub-menu with at least three screens, and the
// clicks that open it from the main menu.
struct Opened {
    std::size_t sequence;  // in PageSequences
    std::string clicks;
};

Opened ASequenceOfThreeScreensOrMore() {
    for (const MenuItem& item : TheMainMenu.items) {
        if (item.menu == nullptr) continue;
        for (const MenuItem& subItem : item.menu->items) {
            if (subItem.sequence->screens.size() < 3) continue;
            return {static_cast<std::size_t>(subItem.sequence - PageSequences.data()),
                    Click(item.rect) + Click(subItem.rect)};
        }
    }
    ADD_FAILURE() << "no sequence has three screens";
    return {};
}

// The title, the main menu and every screen of the sequence, by NEXT.
std::vector<Snapshot> Tour(const Opened& opened, std::size_t screens) {
    std::string script = "snap title\nkey Enter\nsnap main\n" + opened.clicks + "snap 0\n";
    for (std::size_t i = 1; i < screens; ++i) script += Click(NextButton) + "snap " + std::to_string(i) + "\n";
    return RunMagazine(script).snapshots;
}

// Whatever a test changes, the next one starts from the built-in issue.
class IssueContent : public testing::Test {
protected:
    ~IssueContent() override { UseBuiltInIssue(); }
};

TEST_F(IssueContent, TheBuiltInIssueReadAtRunTimeLooksTheSame) {
    const Opened opened = ASequenceOfThreeScreensOrMore();
    const std::size_t screens = PageSequences[opened.sequence].screens.size();
    const std::vector<Snapshot> builtIn = Tour(opened, screens);

    const LoadedIssue copy(BuiltInIssueTexts(), BuiltInIssueArt());
    UseIssue(copy);
    const std::vector<Snapshot> read = Tour(opened, screens);
    ASSERT_EQ(read.size(), builtIn.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].frame, builtIn[i].frame) << read[i].name;
        EXPECT_EQ(read[i].frameBuffer, builtIn[i].frameBuffer) << read[i].name;
        EXPECT_EQ(read[i].dac, builtIn[i].dac) << read[i].name;
    }
}

TEST_F(IssueContent, AChangedCopyShowsExactlyItsChanges) {
    const Opened opened = ASequenceOfThreeScreensOrMore();
    const std::size_t screens = PageSequences[opened.sequence].screens.size();
    const std::vector<Snapshot> builtIn = Tour(opened, screens);

    IssueTexts texts = BuiltInIssueTexts();
    IssueArt art = BuiltInIssueArt();
    // A new text on the first screen's first line.
    IssueSequence& sequence = texts.sequences[opened.sequence];
    IssueLine& line = sequence.screens[0].lines[0];
    const std::size_t oldLength = line.text.size();
    line.text = "CHANGED FOR THE NEXT ISSUE";
    const int lineLeft = (line.column - 1) * kGridCellWidth;
    const int lineRight = lineLeft + static_cast<int>(std::max(oldLength, line.text.size())) * kGridCellWidth;
    // One screen more: the second screen twice.
    sequence.screens.insert(sequence.screens.begin() + 2, sequence.screens[1]);
    // The title picture's first pixel and one entry of the menu palette.
    const std::uint8_t firstPixel = art.titlePicture[4] ^ 1;
    art.titlePicture[4] = firstPixel;
    constexpr int kEntry = 9;
    art.menuPalette[kEntry * 3] ^= 1;
    const LoadedIssue changed(std::move(texts), std::move(art));
    UseIssue(changed);
    const std::vector<Snapshot> read = Tour(opened, screens + 1);
    ASSERT_EQ(read.size(), builtIn.size() + 1);

    // The title: one pixel, at the picture's top left corner (78, 0).
    for (int i = 0; i < 64000; ++i) {
        const std::uint8_t expected = i == 78 ? firstPixel : builtIn[0].frameBuffer[i];
        ASSERT_EQ(read[0].frameBuffer[i], expected) << "title pixel " << i;
    }
    // The menus' palette: that entry's red only.
    for (std::size_t i = 0; i < 768; ++i) {
        const int expected = builtIn[1].dac[i] ^ (i == kEntry * 3 ? 1 : 0);
        ASSERT_EQ(read[1].dac[i], expected) << "DAC component " << i;
    }
    // The first screen: the line's cells show the new text, the rest is as it was.
    {
        TestMachine blank;
        DrawGridText(line.row, line.column, line.colour, 0, line.text);
        for (int i = 0; i < 64000; ++i) {
            const int y = i / 320;
            const bool inLine = y >= (line.row - 1) * kGridCellHeight && y < line.row * kGridCellHeight &&
                                i % 320 >= lineLeft && i % 320 < lineRight;
            const std::uint8_t expected = inLine ? blank.Pixel(i % 320, y) : builtIn[2].frameBuffer[i];
            ASSERT_EQ(read[2].frameBuffer[i], expected) << "first screen pixel " << i % 320 << "," << y;
        }
    }
    // The second screen comes twice, then the rest as before.
    EXPECT_EQ(read[3].frameBuffer, builtIn[3].frameBuffer);
    EXPECT_EQ(read[4].frameBuffer, builtIn[3].frameBuffer);
    for (std::size_t i = 4; i < builtIn.size(); ++i) EXPECT_EQ(read[i + 1].frameBuffer, builtIn[i].frameBuffer) << i;
}

}  // namespace

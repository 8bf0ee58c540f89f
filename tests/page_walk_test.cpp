// Opens every page sequence from its menu and walks it to its end with the
// NEXT and EXIT buttons, checking each screen's lines on the display.
// With NEWSMAG_CONTACT_SHEETS=DIR it also writes one contact sheet per
// sequence (every screen side by side) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/catalogue.h"
#include "app/furniture.h"
#include "lib/png/png_io.h"
#include "tests/test_support.h"
#include "text/grid_font.h"

namespace {

struct Walk {
    const PageSequence* sequence;
    std::string open;    // script from the title to the first screen
    std::string backAt;  // script that ends on the menu it returns to
};

const std::string kMain = "key Enter\n";

// A click in the middle of the rectangle.
std::string Click(const HitRect& rect) {
    return "click " + std::to_string((rect.x1 + rect.x2 - 1) / 2) + " " +
           std::to_string((rect.y1 + rect.y2 - 1) / 2) + "\n";
}
const std::string kNext = Click(NextButton);

// Every sequence, opened through the menus of the catalogue.
std::vector<Walk> Walks() {
    std::vector<Walk> walks;
    for (const MenuItem& item : TheMainMenu.items) {
        const std::string opened = kMain + Click(item.rect);
        if (item.sequence != nullptr) {
            walks.push_back({item.sequence, opened, kMain});
            continue;
        }
        for (const MenuItem& subItem : item.menu->items) {
            walks.push_back({subItem.sequence, opened + Click(subItem.rect), opened});
        }
    }
    return walks;
}

// The ink of one line drawn alone on a blank screen.
std::vector<std::uint8_t> InkOf(const PageLine& line) {
    TestMachine blank;
    DrawGridText(line.row, line.column, line.colour, 0, line.text);
    return std::vector<std::uint8_t>(blank.machine.Video(), blank.machine.Video() + 64000);
}

// Below the header every pixel that is not background belongs to a line
// or to a button word.
bool InButtonCell(int x, int y) {
    for (const ButtonPlace& place : {kNextExitPlace, kMenuPlace}) {
        const int left = (place.column - 1) * kGridCellWidth, top = (place.row - 1) * kGridCellHeight;
        if (x >= left && x < left + kButtonWordLength * kGridCellWidth && y >= top &&
            y < top + kGridGlyphHeight) {
            return true;
        }
    }
    return false;
}

void CheckScreen(const PageScreen& screen, const Snapshot& snap, const std::string& where) {
    std::vector<bool> explained(64000, false);
    for (const PageLine& line : screen.lines) {
        const auto ink = InkOf(line);
        const std::uint8_t colour = static_cast<std::uint8_t>(line.colour * line.colour);
        int inked = 0;
        for (int i = 0; i < 64000; ++i) {
            if (ink[i] == 0) continue;
            ++inked;
            explained[i] = true;
            const int y = i / 320;
            ASSERT_GE(y, (line.row - 1) * 10) << where;
            ASSERT_LT(y, (line.row - 1) * 10 + 8) << where;
            ASSERT_EQ(ink[i], colour) << where;
            ASSERT_EQ(snap.frameBuffer[i], colour) << where << " row " << line.row << " x " << i % 320;
        }
        const bool visible = line.text.find_first_not_of(' ') != std::string_view::npos;
        EXPECT_EQ(inked > 0, visible) << where << " row " << line.row;
    }
    for (int i = 60 * 320; i < 64000; ++i) {
        if (snap.frameBuffer[i] == 0 || explained[i] || InButtonCell(i % 320, i / 320)) continue;
        ADD_FAILURE() << where << ": stray pixel at " << i % 320 << "," << i / 320;
        return;
    }
}

void WriteContactSheet(const std::string& dir, const PageSequence& sequence, const std::vector<Snapshot>& shots) {
    constexpr int kColumns = 4, kGap = 6;
    const int count = static_cast<int>(shots.size());
    const int columns = std::min(count, kColumns);
    const int rows = (count + kColumns - 1) / kColumns;
    const int width = columns * 320 + (columns - 1) * kGap;
    const int height = rows * 200 + (rows - 1) * kGap;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3, 64);
    for (int s = 0; s < count; ++s) {
        const int left = (s % kColumns) * (320 + kGap), top = (s / kColumns) * (200 + kGap);
        for (int y = 0; y < 200; ++y) {
            std::copy_n(shots[s].rgb.begin() + y * 320 * 3, 320 * 3,
                        rgb.begin() + ((top + y) * width + left) * 3);
        }
    }
    WriteRgbPng(dir + "/" + std::string(sequence.name) + ".png", width, height, rgb);
}

TEST(PageWalk, TheMenusOpenEverySequence) { EXPECT_EQ(Walks().size(), PageSequences.size()); }

TEST(PageWalk, EveryScreenOfEverySequenceShowsItsLines) {
    const char* sheets = std::getenv("NEWSMAG_CONTACT_SHEETS");
    for (const Walk& walk : Walks()) {
        const PageSequence& sequence = *walk.sequence;
        const std::string name(sequence.name);
        const std::size_t screens = sequence.screens.size();
        std::string script = walk.open;
        for (std::size_t i = 0; i < screens; ++i) script += "snap s" + std::to_string(i) + "\n" + kNext;
        const ReplayResult result = RunMagazine(script + "snap back\n");
        ASSERT_FALSE(result.ended) << name;
        std::vector<Snapshot> shots;
        for (std::size_t i = 0; i < screens; ++i) {
            shots.push_back(SnapshotNamed(result, "s" + std::to_string(i)));
            CheckScreen(sequence.screens[i], shots.back(), name + " screen " + std::to_string(i + 1));
        }
        // The last EXIT leads back to the menu that opened the sequence.
        const ReplayResult menu = RunMagazine(walk.backAt + "snap m\n");
        EXPECT_TRUE(std::equal(menu.snapshots[0].frameBuffer.begin(), menu.snapshots[0].frameBuffer.begin() + 64000,
                               SnapshotNamed(result, "back").frameBuffer.begin()))
            << name << " did not return to its menu";
        if (sheets != nullptr) WriteContactSheet(sheets, sequence, shots);
    }
}

// MENU or Escape on any screen but the last of a DISTRO SITES or RELEASES
// sequence returns to its sub-menu; Escape on the last screen is read again
// by that sub-menu and leaves it too (the main menu ignores it after the
// greetings page).
TEST(PageWalk, EveryScreenCanBeLeftAsItsMenuAllows) {
    for (const Walk& walk : Walks()) {
        const PageSequence& sequence = *walk.sequence;
        const std::string name(sequence.name);
        const auto menu = RunMagazine(walk.backAt + "snap m\n");
        const auto main = RunMagazine(kMain + "snap m\n");
        const std::size_t screens = sequence.screens.size();
        auto sameAs = [](const ReplayResult& a, const ReplayResult& b) {
            return std::equal(a.snapshots[0].frameBuffer.begin(), a.snapshots[0].frameBuffer.begin() + 64000,
                              b.snapshots[0].frameBuffer.begin());
        };
        std::string next;
        for (std::size_t i = 0; i < screens; ++i) {
            const std::string at = walk.open + next;
            const std::string where = name + " screen " + std::to_string(i + 1);
            if (i + 1 == screens) {
                const auto escaped = RunMagazine(at + "key Esc\nsnap m\n");
                ASSERT_FALSE(escaped.ended) << where;
                EXPECT_TRUE(sameAs(escaped, main)) << where << ": Escape did not lead to the main menu";
            } else if (sequence.screens[i].ending == ScreenEnding::NextMenuWait) {
                for (const std::string& leave : {std::string("key Esc\n"), Click(MenuButton)}) {
                    const auto left = RunMagazine(at + leave + "snap m\n");
                    ASSERT_FALSE(left.ended) << where;
                    EXPECT_TRUE(sameAs(left, menu)) << where << ": " << leave << " did not return to the menu";
                }
            }
            next += kNext;
        }
    }
}

}  // namespace

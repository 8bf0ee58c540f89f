/*
 * Tests how a button latch turns presses and releases, which may arrive faster than the program
 * reads them, into a series of polled button states, each queued change held for a set number of
 * reads. A helper turns successive reads of the left button into a string of 'D' and '-', so each
 * case states its expected sequence as text. The tests cover batches of changes, releases after
 * long and short holds, two buttons at once, a loss of focus and floods of changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/button_latch.h"
#include "pc/mouse_driver.h"

namespace {

// The number of reads each queued change is shown for; the expected strings are built from it, so
// they stay in step if it changes.
constexpr int kReads = ButtonLatch::kReadsPerChange;

// The left button as `reads` reads see it, one character each: 'D' down,
// '-' up.
std::string Reads(ButtonLatch& latch, int reads) {
    std::string seen;
    // Each Poll counts as one read, and only the left button's bit is looked at, whatever other
    // buttons are down.
    for (int i = 0; i < reads; ++i) seen += (latch.Poll() & kLeftButton) ? 'D' : '-';
    return seen;
}

std::string Repeat(char c, int times) { return std::string(times, c); }

struct Batch {
    const char* name;
    std::vector<bool> presses;  // true: press, false: release, in the order they came
    std::string seen;           // what the reads after the batch see
};

TEST(ButtonLatch, EachChangeInABatchIsShownForSeveralReadsInItsOrder) {
    // The trailing "---" or "DDD" checks that the last state holds once the queue is spent; in "a
    // press repeated" the second press adds no extra span of 'D'.
    const Batch batches[] = {
        {"a quick click", {true, false}, Repeat('D', kReads) + "---"},
        {"two clicks", {true, false, true, false},
         Repeat('D', kReads) + Repeat('-', kReads) + Repeat('D', kReads) + "---"},
        {"a click, then held", {true, false, true}, Repeat('D', kReads) + Repeat('-', kReads) + "DDD"},
        {"a press", {true}, "DDD"},
        {"a press repeated", {true, true, false}, Repeat('D', kReads) + "---"},
        {"a release with nothing down", {false}, "---"},
    };
    for (const Batch& batch : batches) {
        // A fresh latch for each batch, so no queued change carries over from the case before.
        ButtonLatch latch;
        for (bool press : batch.presses) press ? latch.Press(kLeftButton) : latch.Release(kLeftButton);
        EXPECT_EQ(Reads(latch, static_cast<int>(batch.seen.size())), batch.seen) << batch.name;
    }
}

TEST(ButtonLatch, AReleaseAfterThePressWasShownLongEnoughActsAtOnce) {
    ButtonLatch latch;
    latch.Press(kLeftButton);
    EXPECT_EQ(Reads(latch, kReads + 5), Repeat('D', kReads + 5));
    latch.Release(kLeftButton);
    EXPECT_EQ(Reads(latch, kReads), Repeat('-', kReads));

    // Released early: held till enough reads have seen it.
    latch.Press(kLeftButton);
    EXPECT_EQ(Reads(latch, 2), "DD");
    latch.Release(kLeftButton);
    // With kReads = N, two reads have already shown the press, so the release waits N - 2 more
    // reads and then shows as up.
    EXPECT_EQ(Reads(latch, kReads), Repeat('D', kReads - 2) + "--");
}

TEST(ButtonLatch, ButtonsChangeOnTheirOwn) {
    ButtonLatch latch;
    latch.Press(kLeftButton);
    latch.Press(kRightButton);
    latch.Release(kLeftButton);
    std::vector<int> seen;
    // Three passes, since i steps by kReads: each keeps one read and skips kReads - 1, landing on
    // the next change's first read, so the spans come out left, left and right, then right alone.
    for (int i = 0; i < 3 * kReads; i += kReads) {
        seen.push_back(latch.Poll());
        Reads(latch, kReads - 1);
    }
    EXPECT_EQ(seen, (std::vector<int>{kLeftButton, kLeftButton | kRightButton, kRightButton}));
}

TEST(ButtonLatch, LosingTheFocusDropsEveryPressAtOnce) {
    ButtonLatch latch;
    latch.Press(kLeftButton);
    latch.Release(kLeftButton);
    latch.Press(kLeftButton);
    // Queued changes are dropped, not played out: the very next read is up, and a later press
    // shows at once with nothing ahead of it.
    latch.ReleaseAll();
    EXPECT_EQ(Reads(latch, 1), "-");
    latch.Press(kLeftButton);
    EXPECT_EQ(Reads(latch, 1), "D");
}

TEST(ButtonLatch, AFloodOfChangesEndsInTheLastState) {
    ButtonLatch latch;
    for (int i = 0; i < 100; ++i) {
        latch.Press(kLeftButton);
        latch.Release(kLeftButton);
    }
    // Enough reads to outlast every queued change; only the state left at the end is checked, not
    // each step on the way.
    Reads(latch, 100 * kReads);
    EXPECT_EQ(Reads(latch, 1), "-");
    latch.Press(kLeftButton);
    for (int i = 0; i < 100; ++i) {
        latch.Release(kLeftButton);
        latch.Press(kLeftButton);
    }
    Reads(latch, 100 * kReads);
    EXPECT_EQ(Reads(latch, 1), "D");
}

}  // namespace

#include "pc/fast_path.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = FastPath::Step::Kind;

// Each step waits until the program has polled its input long enough with
// nothing new, or waits for a key; after the last the path has ended and
// hands out nothing more.
TEST(FastPath, HandsEachStepOnceTheProgramHasSettled) {
    FastPath path;
    path.LeaveTitle();
    path.AddClick(100, 75);
    EXPECT_FALSE(path.Running()) << "not before it starts";
    path.Start();
    ASSERT_TRUE(path.Running());
    EXPECT_EQ(path.Settled().kind, Kind::Key) << "a key wait settles at once";
    std::vector<FastPath::Step> polled;
    for (int poll = 0; poll < 2 * VirtualTime::kSettlePolls; ++poll) {
        const FastPath::Step step = path.Polled();
        if (step.kind != Kind::None) polled.push_back(step);
        if ((poll + 1) % VirtualTime::kSettlePolls != 0) {
            EXPECT_EQ(step.kind, Kind::None) << "poll " << poll << " comes before the program settled";
        }
    }
    EXPECT_EQ(polled, (std::vector<FastPath::Step>{{Kind::Press, 100, 75}, {Kind::Release, 100, 75}}));
    EXPECT_TRUE(path.Running()) << "until the program settles after the last step";
    EXPECT_EQ(path.Settled().kind, Kind::None);
    EXPECT_FALSE(path.Running());
    EXPECT_TRUE(path.Steps().empty()) << "none left once it ended";
}

TEST(FastPath, WithoutStepsARunStartsAtTheTitle) {
    FastPath path;
    path.Start();
    EXPECT_FALSE(path.Running());
    EXPECT_EQ(path.Polled().kind, Kind::None);
    path.LeaveTitle();
    path.Clear();
    EXPECT_TRUE(path.Steps().empty());
    path.Start();
    EXPECT_FALSE(path.Running());
}

}  // namespace

// The hosts' restart loop: each halted run is followed by one on the path
// the host gives next; the first run that ends ends the loop.
#include "backends/host/restart_loop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Step = FastPath::Step;

FastPath Clicks(int count) {
    FastPath path;
    path.LeaveTitle();
    for (int i = 0; i < count; ++i) path.AddClick(i, i);
    return path;
}

TEST(RunUntilEnded, StartsAgainOnTheNextPathUntilARunEnds) {
    std::vector<std::vector<Step>> started;
    const RunAlong run = [&started](FastPath path) {
        started.push_back(path.Steps());
        return RunResult{started.size() == 3, 7};
    };
    int asked = 0;
    const RunResult result = RunUntilEnded(Clicks(1), run, [&asked] { return Clicks(++asked + 1); });
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, 7);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(started, (std::vector<std::vector<Step>>{Clicks(1).Steps(), Clicks(2).Steps(), Clicks(3).Steps()}));
}

TEST(RunUntilEnded, WithoutANextPathAHaltedRunIsTheLast) {
    int runs = 0;
    const RunResult result = RunUntilEnded({}, [&runs](FastPath) { ++runs; return RunResult{}; }, nullptr);
    EXPECT_FALSE(result.ended);
    EXPECT_EQ(runs, 1);
}

}  // namespace

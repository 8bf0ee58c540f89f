// A stop's route as the fast path a run starts on.
#include "backends/host/route_path.h"

#include <gtest/gtest.h>

namespace {

using Step = FastPath::Step;

TEST(FastPathAlong, LeavesTheTitleThenPressesAndReleasesAtEachClick) {
    const MagazineMap& map = TheMagazineMap();
    const auto item = [&map](const char* menu, const char* label) {
        for (const StopLink& link : map.stops[static_cast<std::size_t>(StopAt(map, menu))].links) {
            if (link.label == label) return link.rect;
        }
        ADD_FAILURE() << "no item " << label;
        return HitRect{};
    };
    // INFOS in the main menu, MEMBERS in its menu, NEXT on MEMBERS' first screen.
    std::vector<Step> expected{{Step::Kind::Key}};
    for (const HitRect& click : {item("main", "INFOS"), item("infos", "MEMBERS"), NextButton}) {
        const ClickPoint at = PointIn(click);
        expected.push_back({Step::Kind::Press, at.x, at.y});
        expected.push_back({Step::Kind::Release, at.x, at.y});
    }
    EXPECT_EQ(FastPathAlong(RouteTo(map, StopAt(map, "infos/members/2"))).Steps(), expected);
    EXPECT_EQ(FastPathAlong(RouteTo(map, 0)).Steps(), std::vector<Step>{{Step::Kind::Key}}) << "the main menu";
}

}  // namespace

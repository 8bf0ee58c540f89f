#include <gtest/gtest.h>

#include "backends/desktop/video_driver.h"

namespace {

TEST(VideoDriver, InvisibleDriversOnlyWhenAskedFor) {
    struct Case {
        const char* driver;
        const char* requested;
        bool refused;
    };
    const Case cases[] = {
        {"x11", "", false},           {"wayland", "x11", false},        {"offscreen", "", true},
        {"dummy", "", true},          {"offscreen", "x11", true},       {"offscreen", "offscreen", false},
        {"dummy", "x11,dummy", false}, {"offscreen", "x11,offscreen,", false}, {"offscreen", "offscreens", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsUnrequestedInvisibleDriver(c.driver, c.requested), c.refused) << c.driver << " / " << c.requested;
    }
}

}  // namespace

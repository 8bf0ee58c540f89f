/*
 * Checks two rules for choosing SDL video drivers. An invisible driver such as offscreen or dummy
 * is refused unless it is named in the requested list. Wayland is dropped from the drivers to try
 * unless its display socket can be located. Each case is a plain table row checked in a loop.
 */
#include <gtest/gtest.h>

#include "backends/desktop/video_driver.h"

namespace {

TEST(VideoDriver, InvisibleDriversOnlyWhenAskedFor) {
    struct Case {
        const char* driver;
        const char* requested;
        bool refused;
    };
    // The requested list is split on commas and matched by whole name. "x11,offscreen," still
    // admits offscreen, but "offscreens" does not. Visible drivers are never refused, whatever the
    // list says.
    const Case cases[] = {
        {"x11", "", false},           {"wayland", "x11", false},        {"offscreen", "", true},
        {"dummy", "", true},          {"offscreen", "x11", true},       {"offscreen", "offscreen", false},
        {"dummy", "x11,dummy", false}, {"offscreen", "x11,offscreen,", false}, {"offscreen", "offscreens", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsUnrequestedInvisibleDriver(c.driver, c.requested), c.refused) << c.driver << " / " << c.requested;
    }
}

// Without a Wayland display to reach, Wayland is left out (libwayland would
// print a warning before the program's own line); the others keep SDL's order.
TEST(VideoDriver, WaylandOnlyWhenItsDisplayCanBeReached) {
    const std::vector<std::string_view> all{"x11", "wayland", "kmsdrm", "offscreen", "dummy"};
    struct Case {
        const char* waylandDisplay;
        const char* runtimeDir;
        std::string drivers;
    };
    // Wayland is reachable only if WAYLAND_DISPLAY is itself an absolute path, or the runtime
    // directory is absolute. A bare display name, an empty runtime directory or a relative one all
    // drop Wayland. An empty expected string stands for nothing dropped.
    const Case cases[] = {
        {nullptr, nullptr, "x11,kmsdrm,offscreen,dummy"},
        {"wayland-0", nullptr, "x11,kmsdrm,offscreen,dummy"},
        {nullptr, "", "x11,kmsdrm,offscreen,dummy"},
        {nullptr, "relative", "x11,kmsdrm,offscreen,dummy"},
        {nullptr, "/run/user/1000", ""},
        {"/run/user/1000/wayland-0", nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DriversToTry(all, c.waylandDisplay, c.runtimeDir), c.drivers)
            << (c.waylandDisplay ? c.waylandDisplay : "-") << " / " << (c.runtimeDir ? c.runtimeDir : "-");
    }
    // With no Wayland in the list there is nothing to drop, so the expected result is empty here
    // as well.
    EXPECT_EQ(DriversToTry({"x11", "offscreen"}, nullptr, nullptr), "");
}

}  // namespace

// The keys the window and the page keep for their host, never the
// program's: one rule for both.
#include "backends/host/host_keys.h"

#include <gtest/gtest.h>

namespace {

TEST(HostKeys, AreTheSameForEveryHost) {
    struct Case {
        int functionKey;
        bool enter, ctrl, alt;
        HostKey key;
    };
    // Each key sits beside a near miss: Ctrl+F5 takes a screenshot where plain F5 gives nothing,
    // Enter gives fullscreen with Alt but nothing alone, and Ctrl+Alt+F8 gives nothing.
    const Case cases[] = {
        {12, false, false, false, HostKey::kScreenshot}, {5, false, true, false, HostKey::kScreenshot},
        {5, false, false, false, HostKey::kNone},        {9, false, false, false, HostKey::kMusicOnOff},
        {10, false, false, false, HostKey::kNextTune},   {11, false, false, false, HostKey::kFullscreen},
        {0, true, false, true, HostKey::kFullscreen},    {0, true, false, false, HostKey::kNone},
        {8, false, true, true, HostKey::kNone},          {0, false, true, false, HostKey::kNone},
    };
    for (const Case& c : cases) {
        // A failure names its row's combination, for example "F5 Ctrl", so it can be found in the
        // table above.
        EXPECT_EQ(HostKeyOf(c.functionKey, c.enter, c.ctrl, c.alt), c.key)
            << "F" << c.functionKey << (c.enter ? " Enter" : "") << (c.ctrl ? " Ctrl" : "") << (c.alt ? " Alt" : "");
    }
}

}  // namespace

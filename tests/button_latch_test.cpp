#include <gtest/gtest.h>

#include "pc/button_latch.h"
#include "pc/mouse_driver.h"

namespace {

TEST(ButtonLatch, APressIsHeldUntilAPollHasSeenIt) {
    ButtonLatch latch;
    latch.Press(kLeftButton);
    latch.Release(kLeftButton);
    EXPECT_EQ(latch.Poll(), kLeftButton);
    EXPECT_EQ(latch.Poll(), 0);

    latch.Press(kLeftButton);
    EXPECT_EQ(latch.Poll(), kLeftButton);
    latch.Press(kRightButton);
    latch.Release(kLeftButton);  // seen already: up at once
    latch.Release(kRightButton);
    EXPECT_EQ(latch.Poll(), kRightButton);
    EXPECT_EQ(latch.Poll(), 0);

    // Pressed again before the poll: still down afterwards.
    latch.Press(kMiddleButton);
    latch.Release(kMiddleButton);
    latch.Press(kMiddleButton);
    EXPECT_EQ(latch.Poll(), kMiddleButton);
    EXPECT_EQ(latch.Poll(), kMiddleButton);

    latch.Press(kLeftButton);
    latch.ReleaseAll();
    EXPECT_EQ(latch.Poll(), 0);
}

}  // namespace

/*
 * Answers a driver call by its function number in ax: a reset or a read writes its answer back
 * into the registers, and unknown functions or a missing driver leave them as they were.
 */
#include "pc/mouse_driver.h"

#include <algorithm>

void MouseDriver::MoveTo(int x, int y) {
    x_ = std::clamp(x, 0, kMouseMaxX);
    y_ = std::clamp(y, 0, kMouseMaxY);
}

void MouseDriver::Call(MouseRegisters& regs) {
    if (!installed_) return;
    switch (regs.ax) {
    case kMouseReset:  // pointer hidden and centred, status "installed"
        visibility_ = -1;
        // The centre is (639+1)/2 = 320 and (199+1)/2 = 100.
        MoveTo((kMouseMaxX + 1) / 2, (kMouseMaxY + 1) / 2);
        regs.ax = kMouseInstalled;
        regs.bx = 3;  // number of buttons
        break;
    case kMouseShowPointer:
        // Show counts up only to 0, so several shows after one reset still leave the pointer
        // visible.
        if (visibility_ < 0) ++visibility_;
        break;
    case kMouseRead:
        regs.bx = buttons_;
        regs.cx = static_cast<std::uint16_t>(x_);
        regs.dx = static_cast<std::uint16_t>(y_);
        break;
    case kMouseSetPosition:
        MoveTo(regs.cx, regs.dx);
        break;
    default:
        break;
    }
}

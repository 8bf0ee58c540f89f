#include "pc/mouse_driver.h"

#include <algorithm>

void MouseDriver::MoveTo(int x, int y) {
    x_ = std::clamp(x, 0, kMouseMaxX);
    y_ = std::clamp(y, 0, kMouseMaxY);
}

void MouseDriver::Call(MouseRegisters& regs) {
    if (!installed_) return;
    switch (regs.ax) {
    case 0:  // reset: pointer hidden and centred, status "installed"
        visibility_ = -1;
        MoveTo((kMouseMaxX + 1) / 2, (kMouseMaxY + 1) / 2);
        regs.ax = 0xFFFF;
        regs.bx = 3;  // number of buttons
        break;
    case 1:
        if (visibility_ < 0) ++visibility_;
        break;
    case 3:
        regs.bx = buttons_;
        regs.cx = static_cast<std::uint16_t>(x_);
        regs.dx = static_cast<std::uint16_t>(y_);
        break;
    case 4:
        MoveTo(regs.cx, regs.dx);
        break;
    default:
        break;
    }
}

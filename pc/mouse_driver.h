// A mouse driver as the program expects to find it behind interrupt 33h,
// for backends to put in front of their own pointer: reset, show, read and
// set, in the coordinates of mode 13h (x 0..639, y 0..199).
#pragma once

#include <cstdint>

#include "dos/platform.h"

inline constexpr int kMouseMaxX = 639;
inline constexpr int kMouseMaxY = 199;

// A position in the driver's coordinates.
struct MousePosition {
    int x = 0, y = 0;
};

inline constexpr std::uint8_t kLeftButton = 1;
inline constexpr std::uint8_t kRightButton = 2;
inline constexpr std::uint8_t kMiddleButton = 4;

class MouseDriver {
public:
    explicit MouseDriver(bool installed) : installed_(installed) {}

    // The functions of dos/platform.h: reset, show pointer, read, set position.
    // Without a driver the registers come back unchanged.
    void Call(MouseRegisters& regs);

    // The hardware's side: where the pointer is and which buttons are down.
    void MoveTo(int x, int y);
    void SetButtons(std::uint8_t buttons) { buttons_ = buttons; }

    int X() const { return x_; }
    int Y() const { return y_; }
    std::uint8_t Buttons() const { return buttons_; }
    bool PointerVisible() const { return installed_ && visibility_ >= 0; }

private:
    bool installed_;
    int x_ = (kMouseMaxX + 1) / 2;
    int y_ = (kMouseMaxY + 1) / 2;
    std::uint8_t buttons_ = 0;
    int visibility_ = -1;  // the pointer shows at 0; a reset hides it
};

#include "mouse/mouse.h"

#include <utility>

#include "mouse/break_exit.h"
#include "dos/console.h"
#include "dos/runtime.h"

MouseRegisters MouseRegs;

namespace {

constexpr std::uint8_t WatchedButton = 0;  // bit 0: the left button

// Limits for SetMousePos, set by MouseStartup. They are in text-screen
// units (79, 24), not mode 13h units, so the program can only ever move the
// pointer near the top-left corner; it only ever moves it to (1, 1).
std::int16_t MouseMaxX = 79;
std::int16_t MouseMaxY = 24;

std::uint16_t ClampMousePos(std::uint16_t value, std::int16_t limit) {
    // Compared as 32-bit signed numbers: unsigned value against signed limit.
    if (static_cast<std::int32_t>(value) > static_cast<std::int32_t>(limit)) {
        return static_cast<std::uint16_t>(limit);
    }
    return value;
}

}  // namespace

void MouseCall() {
    MouseRegisters regs = MouseRegs;
    ThePlatform().MouseInterrupt(regs);
    // SI, DI and ES go to the driver but are never copied back.
    MouseRegs.ax = regs.ax;
    MouseRegs.bx = regs.bx;
    MouseRegs.cx = regs.cx;
    MouseRegs.dx = regs.dx;
}

void MouseStartup() {
    BreakStartup();
    MouseRegs = MouseRegisters{0, 0, 0, 0, 0, 0, 0xFFFF};

    MouseRegs.ax = kMouseReset;
    MouseCall();
    if (MouseRegs.ax != kMouseInstalled) {
        ClearTextScreen();
        MoveCursor(20, 12);
        WriteText("This Program Requires A Mouse !!!");
        EndProgram(kNoMouseExitCode);
    }
    MouseMaxX = 79;
    MouseMaxY = 24;
    ClearTextScreen();
    InstallBreakAndExitHandling();
}

void ShowMouse() {
    MouseRegs.ax = kMouseShowPointer;
    MouseCall();
}

bool TestBit(std::uint8_t value, std::uint8_t bit) { return (value & (1u << bit)) != 0; }

bool MouseButtonDown() {
    MouseRegs.ax = kMouseRead;
    MouseCall();
    return TestBit(static_cast<std::uint8_t>(MouseRegs.bx & 0xFF), WatchedButton);
}

void GetMousePos(std::uint16_t& x, std::uint16_t& y) {
    MouseRegs.ax = kMouseRead;
    MouseCall();
    x = MouseRegs.cx;
    y = MouseRegs.dx;
    BreakCheck();
}

void SetMousePos(std::uint16_t x, std::uint16_t y) {
    x = ClampMousePos(x, MouseMaxX);
    y = ClampMousePos(y, MouseMaxY);
    MouseRegs.ax = kMouseSetPosition;
    MouseRegs.cx = x;
    MouseRegs.dx = y;
    MouseCall();
}

bool MouseInRect(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    std::uint16_t mx = 0;
    std::uint16_t my = 0;
    GetMousePos(mx, my);
    // The right column and the bottom row are outside; computed in 16 bits
    // like the original, so an edge of 0 wraps round.
    const auto right = static_cast<std::uint16_t>(x2 - 1);
    const auto bottom = static_cast<std::uint16_t>(y2 - 1);
    return x1 <= mx && mx <= right && y1 <= my && my <= bottom;
}

// The mouse driver interface: the register block, the start-up check for a
// driver and hit testing. Break and exit handling: mouse/break_exit.h.
#pragma once

#include <cstdint>

#include "dos/platform.h"

extern MouseRegisters MouseRegs;

inline constexpr int kNoMouseExitCode = 1;

void MouseCall();
void MouseStartup();
void ShowMouse();
bool MouseButtonDown();
bool TestBit(std::uint8_t value, std::uint8_t bit);
void GetMousePos(std::uint16_t& x, std::uint16_t& y);
void SetMousePos(std::uint16_t x, std::uint16_t y);
bool MouseInRect(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2);

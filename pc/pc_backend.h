// What every backend keeps for the program, the way a PC keeps it: the VGA
// adapter, the mouse driver, the keyboard buffer and interrupt vector 1Bh,
// with the services that only read or write that state. A backend adds the
// display, the clock and the input that are its own.
#pragma once

#include <cstdint>

#include "pc/keyboard_buffer.h"
#include "pc/mouse_driver.h"
#include "dos/platform.h"
#include "pc/vga_adapter.h"

class PcBackend : public Platform {
public:
    explicit PcBackend(bool mousePresent = true) : mouse_(mousePresent) {}

    std::uint8_t GetVideoMode() override { return vga_.Mode(); }
    void SetVideoMode(std::uint8_t mode) override;
    std::uint8_t* FrameBuffer() override { return vga_.Video(); }
    void WriteDac(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                  std::uint8_t blue) override;
    void ReadDac(std::uint8_t index, std::uint8_t& red, std::uint8_t& green,
                 std::uint8_t& blue) override;
    void SetBlanked(bool blanked) override;
    InterruptRoutine GetBreakVector() override { return breakVector_; }
    void SetBreakVector(InterruptRoutine routine) override { breakVector_ = routine; }
    void DiscardKeystrokes() override { keys_.Clear(); }

protected:
    // Called after every write to the mode, the DAC or the blanking.
    virtual void DisplayWritten() {}

    // Ctrl-Break as the keyboard delivers it: the routine in vector 1Bh,
    // then the zero keystroke that the keyboard BIOS queues.
    void KeyboardBreak();

    // A backend whose events come while the program waits in a key test
    // or a pointer read requests the break and hands it on at the next
    // pointer read (or blocking key read), so that the program meets it at
    // the same point every time: its next hit test.
    void RequestBreak() { breakPending_ = true; }
    void TakePendingBreak();

    VgaAdapter vga_;
    MouseDriver mouse_;
    KeyboardBuffer keys_;
    InterruptRoutine breakVector_ = nullptr;

private:
    bool breakPending_ = false;
};

// The browser machine: a canvas shows video memory through the DAC, the
// page's pointer and key events drive the mouse driver and fill the keyboard
// buffer, and the browser's clock paces the retrace at 70 Hz.
//
// The program keeps its busy polling loops. The page's events and its
// animation frames are handled only while the program sleeps, so the
// backend sleeps about once a frame: in a retrace wait until the status is
// due to change, in a loop that polls with nothing new until the next frame.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "pc/button_latch.h"
#include "pc/pc_backend.h"
#include "pc/pointer_mapping.h"
#include "pc/poll_throttle.h"
#include "pc/retrace_pacer.h"

class BrowserPlatform : public PcBackend {
public:
    BrowserPlatform();
    ~BrowserPlatform() override;
    BrowserPlatform(const BrowserPlatform&) = delete;
    BrowserPlatform& operator=(const BrowserPlatform&) = delete;

    // Platform
    bool InRetrace() override;
    void MouseInterrupt(MouseRegisters& regs) override;
    bool KeystrokeWaiting() override;
    Keystroke TakeKeystroke() override;
    void ConsoleOutput(std::string_view text) override;
    void SpeakerOff() override;

    // The page's input, in the mouse driver's coordinates. It arrives while
    // the program sleeps, as interrupts would between two instructions.
    void PointerMoved(MousePosition position);
    void ButtonPressed(MousePosition position, std::uint8_t button);
    void ButtonReleased(std::uint8_t button);
    void AllButtonsReleased();
    void KeyTyped(Keystroke key);
    // Ctrl-Break, handed on at the next pointer read.
    void DeliverBreak();

    // Puts the picture on the canvas when it changed since it was last
    // shown; `always` shows it anyway.
    void Present(bool always = false);

private:
    using Duration = std::chrono::nanoseconds;

    Duration Elapsed() const;
    // Hands control to the browser for at least `ms` milliseconds (0: a
    // turn), so that it handles the page's events and draws its frames.
    void Sleep(unsigned ms);
    void SleepTillNextFrame();
    // An input read: sleeps till the next frame when the program is only
    // spinning, and gives the browser a turn once a frame otherwise.
    void ServiceInputRead();
    void YieldIfDue();
    void MovePointer(MousePosition position);
    void UpdatePointerLook();

    double startMs_;
    std::array<std::uint8_t, kScreenWidth * kScreenHeight * 4> rgba_{};

    RetracePacer pacer_;
    PollThrottle throttle_;
    std::int64_t lastYieldFrame_ = -1;
    bool inputArrived_ = false;

    ButtonLatch buttons_;
    bool pointerShown_ = true;
    std::string consoleLine_;
};

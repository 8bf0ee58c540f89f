// The browser machine: a canvas shows video memory through the DAC, the
// page's pointer and key events drive the mouse driver and fill the keyboard
// buffer, and the browser's clock paces the retrace at 70 Hz.
//
// The program keeps its busy polling loops. The page's events are handled
// and the canvas is drawn only while the program sleeps, so the backend
// sleeps about once a frame: in a retrace wait until the status is due to
// change, in a loop that polls with nothing new until the next frame, and
// otherwise for a moment once a frame.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "pc/paced_backend.h"

class BrowserPlatform : public PacedBackend {
public:
    BrowserPlatform();
    ~BrowserPlatform() override;
    BrowserPlatform(const BrowserPlatform&) = delete;
    BrowserPlatform& operator=(const BrowserPlatform&) = delete;

    // Platform
    void ConsoleOutput(std::string_view text) override;

private:
    // PacedBackend
    Duration Now() const override;
    void TakeEvents() override;
    void WaitForEvents(std::chrono::milliseconds timeout) override;
    // Timers fire in whole milliseconds: shorter waits spin.
    void SleepBriefly(Duration) override {}
    void ShowFrame() override;
    void ShowSystemPointer(bool shown) override;

    double startMs_;
    std::array<std::uint8_t, kScreenWidth * kScreenHeight * 4> rgba_{};
    std::string consoleLine_;
};

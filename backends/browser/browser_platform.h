// The browser machine: a canvas shows video memory through the DAC, the
// page's pointer and key events drive the mouse driver and fill the keyboard
// buffer, and the browser's clock paces the retrace at 70 Hz.
//
// The program keeps its busy polling loops. The page's events are handled
// and the canvas is drawn only while the program sleeps, so the backend
// sleeps about once a frame: in a retrace wait until the status is due to
// change, in a loop that polls with nothing new until the next frame (or
// for a quarter of a second, once the program has been idle a while; input
// ends the sleep), and otherwise for a moment once a frame.
//
// A run may start on a fast path to one screen (see PacedBackend). A run
// can also be left for another path: the program stops at its next input
// read. At its input reads the page hears of each new stop of the magazine
// map that the reader has reached: the program waits for the reader there.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "app/reader_place.h"
#include "pc/fast_path.h"
#include "pc/paced_backend.h"

class BrowserPlatform : public PacedBackend {
public:
    explicit BrowserPlatform(FastPath path);
    ~BrowserPlatform() override;
    BrowserPlatform(const BrowserPlatform&) = delete;
    BrowserPlatform& operator=(const BrowserPlatform&) = delete;

    // Platform
    void MouseInterrupt(MouseRegisters& regs) override;
    bool KeystrokeWaiting() override;
    Keystroke TakeKeystroke() override;
    void ConsoleOutput(std::string_view text) override;

    // Ends the run, without an exit code, at the program's next input read.
    void Leave();

    // A click of the left button at a position, held for a few of the
    // program's pointer reads: a wait that reads the pointer for its
    // button's look before it tests the button would miss a shorter one.
    void ClickAt(MousePosition position);

private:
    // PacedBackend
    Duration Now() const override;
    void TakeEvents() override;
    void WaitForEvents(std::chrono::milliseconds timeout) override;
    // Timers fire in whole milliseconds: shorter waits spin.
    void SleepBriefly(Duration) override {}
    void ShowFrame() override;
    void ShowSystemPointer(bool shown) override;

    // The program reads its input: a run asked to leave ends here, and the
    // page hears of a place it has not heard of yet.
    void InputRead();

    bool leaving_ = false;
    std::optional<ReaderPlace> placeTold_;  // the place the page last heard of
    int clickReadsLeft_ = 0;  // pointer reads until a ClickAt's release
    double startMs_;
    std::array<std::uint8_t, kScreenWidth * kScreenHeight * 4> rgba_{};
    std::string consoleLine_;
};

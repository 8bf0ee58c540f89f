// The desktop machine: a resizable SDL window shows video memory through
// the DAC, the system pointer drives the mouse driver, window key presses
// fill the keyboard buffer, and a real clock paces the retrace at 70 Hz.
//
// Everything happens on the program's own thread: the backend looks at the
// window's events whenever the program reads its input or the retrace
// status, and presents the picture from there.
#pragma once

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "pc/button_latch.h"
#include "backends/desktop/picture.h"
#include "pc/pc_backend.h"
#include "pc/poll_throttle.h"
#include "pc/retrace_pacer.h"

class DesktopPlatform : public PcBackend {
public:
    DesktopPlatform() = default;
    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // Opens the window. Returns an empty string on success, otherwise why
    // there is no window (no display, say); the backend is then unusable.
    std::string Open();

    // Platform
    bool InRetrace() override;
    void MouseInterrupt(MouseRegisters& regs) override;
    bool KeystrokeWaiting() override;
    Keystroke TakeKeystroke() override;
    void ConsoleOutput(std::string_view text) override;
    void SpeakerOff() override;

private:
    using Duration = std::chrono::nanoseconds;

    void DisplayWritten() override { displayTouched_ = true; }

    Duration Elapsed() const;

    // Handles every waiting event and signal; true when there was any.
    bool PumpEvents();
    // The same, but the window system is asked at most once a millisecond.
    bool PumpEventsIfDue();
    // Acts on SIGINT (a break) and SIGTERM (the end); true after a break.
    bool TakeSignals();
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(Uint8 change);
    void HandleKeyPress(const SDL_KeyboardEvent& key);
    void MovePointerTo(int windowX, int windowY);
    // Ends the program (closing the window, SIGTERM); only the first
    // request counts, so the exit chain can run undisturbed.
    void RequestEnd();

    // An input read by the program: events, the picture, and a short wait
    // for input when the program is only spinning.
    void ServiceInputRead();
    // Sleeps until `deadline`, handling the events that come meanwhile.
    void SleepUntil(Duration deadline);
    // Waits up to `timeout` (at least 1 ms) for an event, then handles all
    // that came; true when there was any (or a signal).
    bool WaitForEvents(std::chrono::milliseconds timeout);

    // Presents the picture if it changed and the frame at `now` has had no
    // present yet.
    void PresentIfDue(Duration now);
    void Present();
    void UpdateCursor();
    void WarpPointerToDriver();
    void ToggleFullscreen();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool sdlStarted_ = false;
    bool open_ = false;
    bool presentLog_ = false;
    std::chrono::steady_clock::time_point start_;

    bool windowDirty_ = true;     // exposed, resized: present even if unchanged
    bool displayTouched_ = false;  // the DAC, blanking or mode written this frame
    std::int64_t lastPresentFrame_ = -1;
    std::int64_t lastCheckFrame_ = -1;
    std::int64_t lastInputFrame_ = -1;  // the frame in which the last event came

    Duration lastPump_{};
    RetracePacer pacer_;
    PollThrottle throttle_;
    ButtonLatch buttons_;
    bool cursorShown_ = true;
    // The key that typed the text that follows it.
    std::uint8_t lastKeyScan_ = 0;
    std::uint16_t lastKeyModifiers_ = 0;
    bool ending_ = false;
};

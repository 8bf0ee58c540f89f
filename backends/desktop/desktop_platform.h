// The desktop machine: a resizable SDL window shows video memory through
// the DAC, the system pointer drives the mouse driver, window key presses
// fill the keyboard buffer, and a real clock paces the retrace at 70 Hz.
//
// Everything happens on the program's own thread: the backend looks at the
// window's events whenever the program reads its input or the retrace
// status, and presents the picture from there.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/host/command_line.h"
#include "backends/desktop/desktop_audio.h"
#include "backends/desktop/fullscreen_switch.h"
#include "backends/desktop/scaled_view.h"
#include "pc/paced_backend.h"

class DesktopPlatform : public PacedBackend {
public:
    DesktopPlatform();
    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // Opens the window as the options say. Returns an empty string on
    // success, otherwise why there is no window (no display, say); the
    // backend is then unusable.
    std::string Open(const DesktopOptions& options = {});

    // Platform
    void ConsoleOutput(std::string_view text) override;

    // Called at every look at the window's events, after them; it may end
    // or halt the run.
    void WhenEventsTaken(std::function<void()> look) { eventsTaken_ = std::move(look); }
    // The host's lines shown over the picture (none: nothing) until others
    // replace them.
    void ShowMessages(std::vector<std::string> lines);

    // The soundtrack, from now on (with the title picture) until the end,
    // where its device closes before the window.
    void PlayMusic(std::vector<Tune> tunes, SoundSettings settings);
    // Another issue's tunes (a save in a watched folder).
    void ReplaceTunes(std::vector<Tune> tunes);

private:
    // PacedBackend
    Duration Now() const override;
    void TakeEvents() override;
    void WaitForEvents(std::chrono::milliseconds timeout) override;
    void ShowFrame() override;
    void ShowSystemPointer(bool shown) override;
    void PointerSetByProgram() override;

    // Acts on SIGINT (a break) and SIGTERM (the end).
    void TakeSignals();
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(Uint8 change);
    void HandleKeyPress(const SDL_KeyboardEvent& key);
    void MovePointerTo(int windowX, int windowY);
    // Ends the program (closing the window, SIGTERM); only the first
    // request counts, so the exit chain can run undisturbed.
    void RequestEnd();
    void ToggleFullscreen();
    // Saves the picture as the program shows it and says where.
    void TakeScreenshot();

    SDL_Window* window_ = nullptr;
    FullscreenSwitch fullscreen_{nullptr};
    ScaledView view_;
    std::string screenshotDir_;
    bool sdlStarted_ = false;
    bool stopSignalsCaught_ = false;
    bool presentLog_ = false;
    std::chrono::steady_clock::time_point start_;

    // The key that typed the text that follows it.
    std::uint8_t lastKeyScan_ = 0;
    std::uint16_t lastKeyModifiers_ = 0;
    bool ending_ = false;

    std::unique_ptr<DesktopAudio> audio_;
    std::function<void()> eventsTaken_;
    std::vector<std::string> messages_;
};

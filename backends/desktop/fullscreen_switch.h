// The window's fullscreen state, also where no window manager makes
// windows fullscreen (a bare X server, a kiosk).
//
// SDL asks the window manager for fullscreen and at once takes the screen's
// size as the window's, whether or not a manager grants it; with none, the
// window keeps its size and the picture, laid out for the screen, is cut
// off. Without a manager that can do it, the window itself goes borderless
// and covers the screen, sizes the X server applies and reports back, so
// the picture is always laid out for the size the window really has.
#pragma once

#include <SDL.h>

class FullscreenSwitch {
public:
    explicit FullscreenSwitch(SDL_Window* window) : window_(window) {}

    bool IsOn() const;
    void Set(bool on);
    void Toggle() { Set(!IsOn()); }

private:
    SDL_Window* window_;
    // Covering the screen by itself, and the window's place before that.
    bool covering_ = false;
    SDL_Rect windowed_{};
};

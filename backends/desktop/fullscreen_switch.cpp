#include "backends/desktop/fullscreen_switch.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

namespace {

// The values of window property `name` of type `type`, 32-bit items.
std::vector<unsigned long> Property(Display* display, Window window, const char* name, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type, &actualType,
                           &format, &count, &remaining, &data) == Success &&
        actualType == type && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data != nullptr) XFree(data);
    return values;
}

// A running window manager that follows the extended window manager hints
// names a window of its own on the root window, which names itself again
// (a name left behind by one that ended does not), and lists fullscreen
// among what it supports.
bool X11ManagerMakesFullscreen(Display* display) {
    const Window root = DefaultRootWindow(display);
    const std::vector<unsigned long> check = Property(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.size() != 1) return false;
    const std::vector<unsigned long> self = Property(display, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (self.size() != 1 || self[0] != check[0]) return false;
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    for (const unsigned long atom : Property(display, root, "_NET_SUPPORTED", XA_ATOM)) {
        if (atom == fullscreen) return true;
    }
    return false;
}

// Other window systems (Wayland, ...) always have a compositor that
// decides the window's size and tells SDL.
bool ManagerMakesFullscreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
    return X11ManagerMakesFullscreen(info.info.x11.display);
}

}  // namespace

bool FullscreenSwitch::IsOn() const { return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void FullscreenSwitch::Set(bool on) {
    if (on == IsOn()) return;
    if (covering_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        covering_ = false;
        return;
    }
    if (!on) {
        SDL_SetWindowFullscreen(window_, 0);
        return;
    }
    SDL_Rect screen;
    if (ManagerMakesFullscreen(window_) ||
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) != 0) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    covering_ = true;
}

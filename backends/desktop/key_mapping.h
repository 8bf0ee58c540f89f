// What the PC keyboard would have given for a key pressed in the window.
//
// Character keys arrive as typed text (so that the reader's keyboard layout
// counts); the keys that type no text (Enter, Escape, cursor keys, function
// keys, Ctrl with a letter) arrive as key presses.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "dos/platform.h"

struct KeyAction {
    enum class Kind {
        kNothing,           // no keystroke: a character key (its text follows), a modifier...
        kKeystroke,         // `key` goes into the keyboard buffer
        kBreak,             // Ctrl+Break
        kToggleFullscreen,  // Alt+Enter or F11, for the window only
        kScreenshot,        // F12 or Ctrl+F5, for the window only
        kMusicOnOff,        // F9, for the host's soundtrack
        kNextTune,          // F10, for the host's soundtrack
    };
    Kind kind = Kind::kNothing;
    Keystroke key;
};

KeyAction MapKeyPress(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t modifiers);

// The PC's scan code of the physical key, 0 for a key it did not have.
std::uint8_t PcScanCode(SDL_Scancode scancode);

// Keystrokes for typed text; `scan` is the scan code of the key that typed
// it. Text typed while Alt is held gives none: on the PC Alt with a
// character key types nothing.
std::vector<Keystroke> MapTypedText(std::string_view utf8, std::uint16_t modifiers, std::uint8_t scan);

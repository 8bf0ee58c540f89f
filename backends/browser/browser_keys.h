// What the PC keyboard would have given for a key pressed in the page.
//
// The page reports each key press as a KeyboardEvent's `key` (what the key
// types or its name, after the reader's layout) and `code` (the physical
// key). Characters come from `key`, scan codes from `code`.
#pragma once

#include <string_view>

#include "dos/platform.h"

struct BrowserKeyPress {
    std::string_view key;
    std::string_view code;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

struct BrowserKeyAction {
    enum class Kind {
        kNothing,    // a modifier, a dead key, a browser shortcut...
        kKeystroke,  // `key` goes into the keyboard buffer
        kBreak,      // Ctrl+Break (Ctrl+Pause)
    };
    Kind kind = Kind::kNothing;
    Keystroke key;
    // The page should keep the browser from acting on the key (scrolling,
    // moving the focus, quick find...). Function keys and combinations with
    // Ctrl, Alt or Meta stay the browser's as well.
    bool claim = false;
};

BrowserKeyAction MapBrowserKey(const BrowserKeyPress& press);

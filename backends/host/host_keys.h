// The keys a host keeps for itself, which never reach the program: the
// same in the window and in the page, so one rule serves both.
#pragma once

enum class HostKey {
    kNone,        // the program's key
    kFullscreen,  // F11 or Alt+Enter: the window's (the page leaves it to the browser)
    kScreenshot,  // F12 or Ctrl+F5
    kMusicOnOff,  // F9
    kNextTune,    // F10
};

// functionKey: 1 to 12 for F1 to F12, 0 for any other key; enter: Enter or
// the keypad's Enter.
HostKey HostKeyOf(int functionKey, bool enter, bool ctrl, bool alt);

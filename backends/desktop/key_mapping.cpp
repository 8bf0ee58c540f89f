#include "backends/desktop/key_mapping.h"

#include <algorithm>
#include <array>

#include "backends/host/code_page_437.h"

namespace {

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kTab = 9;

// The scan codes that the keyboard BIOS puts in a keystroke (set 1, with
// its own codes for F11 and F12) for the main block, the cursor keys and the
// keypad, indexed from SDL_SCANCODE_A (4) to SDL_SCANCODE_KP_PERIOD (99).
constexpr int kFirstTabled = SDL_SCANCODE_A;
constexpr std::array<std::uint8_t, 96> kScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25,  // A..P
    16, 19, 31, 20, 22, 47, 17, 45, 21, 44,                          // Q..Z
    2,  3,  4,  5,  6,  7,  8,  9,  10, 11,                          // 1..0
    28, 1,  14, 15, 57,                                              // Enter Esc Backspace Tab Space
    12, 13, 26, 27, 43, 43, 39, 40, 41, 51, 52, 53,                  // - = [ ] \ # ; ' ` , . /
    58,                                                              // Caps Lock
    59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134,                // F1..F12
    55, 70, 0,                                                       // PrtSc, Scroll Lock, Pause
    82, 71, 73, 83, 79, 81,                                          // Ins Home PgUp Del End PgDn
    77, 75, 80, 72,                                                  // Right Left Down Up
    69, 53, 55, 74, 78, 28,                                          // Num Lock, keypad / * - + Enter
    79, 80, 81, 75, 76, 77, 71, 72, 73, 82, 83,                      // keypad 1..9 0 .
};

// Keys that give character code 0 with their scan code. F11 and F12 are
// not among them: they switch the window to fullscreen and back, and take
// a screenshot.
constexpr std::array<SDL_Keycode, 20> kExtendedKeys = {
    SDLK_UP,     SDLK_DOWN,  SDLK_LEFT,  SDLK_RIGHT, SDLK_HOME, SDLK_END, SDLK_PAGEUP,
    SDLK_PAGEDOWN, SDLK_INSERT, SDLK_DELETE, SDLK_F1, SDLK_F2,  SDLK_F3,  SDLK_F4,
    SDLK_F5,     SDLK_F6,    SDLK_F7,    SDLK_F8,    SDLK_F9,   SDLK_F10,
};

// The keypad keys that move the cursor while Num Lock is off; they share
// the scan codes of the cursor keys.
constexpr std::array<SDL_Keycode, 10> kKeypadCursorKeys = {
    SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4, SDLK_KP_6,
    SDLK_KP_7, SDLK_KP_8, SDLK_KP_9, SDLK_KP_0, SDLK_KP_PERIOD,
};

template <std::size_t N>
bool Contains(const std::array<SDL_Keycode, N>& keys, SDL_Keycode keycode) {
    return std::find(keys.begin(), keys.end(), keycode) != keys.end();
}

KeyAction Stroke(std::uint8_t ascii, std::uint8_t scan) {
    return {KeyAction::Kind::kKeystroke, Keystroke{ascii, scan}};
}

}  // namespace

std::uint8_t PcScanCode(SDL_Scancode scancode) {
    const int index = scancode - kFirstTabled;
    return index >= 0 && index < static_cast<int>(kScanCodes.size()) ? kScanCodes[index] : 0;
}

KeyAction MapKeyPress(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t modifiers) {
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool enterKey = keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER;

    if ((scancode == SDL_SCANCODE_PAUSE || keycode == SDLK_PAUSE) && ctrl) return {KeyAction::Kind::kBreak, {}};
    if (keycode == SDLK_F11 || (enterKey && alt)) return {KeyAction::Kind::kToggleFullscreen, {}};
    if (keycode == SDLK_F12 || (keycode == SDLK_F5 && ctrl)) return {KeyAction::Kind::kScreenshot, {}};

    const std::uint8_t scan = PcScanCode(scancode);
    if (enterKey) return Stroke(kEnter, scan);
    if (keycode == SDLK_ESCAPE) return Stroke(kEscape, scan);
    if (keycode == SDLK_BACKSPACE) return Stroke(kBackspace, scan);
    if (keycode == SDLK_TAB) return Stroke(kTab, scan);
    if (ctrl && !alt && keycode >= SDLK_a && keycode <= SDLK_z) {
        return Stroke(static_cast<std::uint8_t>(keycode - SDLK_a + 1), scan);
    }

    const bool numLock = (modifiers & KMOD_NUM) != 0;
    if (Contains(kExtendedKeys, keycode) || (!numLock && Contains(kKeypadCursorKeys, keycode))) {
        return Stroke(0, scan);
    }
    return {};
}

std::vector<Keystroke> MapTypedText(std::string_view utf8, std::uint16_t modifiers, std::uint8_t scan) {
    std::vector<Keystroke> keys;
    if ((modifiers & KMOD_ALT) != 0) return keys;
    for (const std::uint8_t character : Utf8ToCodePage437(utf8)) keys.push_back(Keystroke{character, scan});
    return keys;
}

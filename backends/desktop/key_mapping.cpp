#include "backends/desktop/key_mapping.h"

#include <algorithm>
#include <array>

#include "backends/host/code_page_437.h"
#include "backends/host/host_keys.h"
#include "pc/scan_codes.h"

namespace {

using enum PcKey;

// The PC key of each physical key of the main block, the cursor keys and
// the keypad, indexed from SDL_SCANCODE_A (4) to SDL_SCANCODE_KP_PERIOD (99).
constexpr int kFirstTabled = SDL_SCANCODE_A;
constexpr std::array<PcKey, 96> kPcKeys = {
    kA, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM, kN, kO, kP, kQ, kR, kS, kT, kU, kV, kW, kX, kY, kZ,
    k1, k2, k3, k4, k5, k6, k7, k8, k9, k0,
    kEnter, kEsc, kBackspace, kTab, kSpace,
    kMinus, kEquals, kLeftBracket, kRightBracket, kBackslash, kBackslash,  // - = [ ] \ and the key beside Enter
    kSemicolon, kQuote, kBackquote, kComma, kPeriod, kSlash,
    kCapsLock,
    kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
    kPrintScreen, kScrollLock, kNone,  // Pause: no key of the PC
    kInsert, kHome, kPageUp, kDelete, kEnd, kPageDown, kRight, kLeft, kDown, kUp,
    kNumLock, kSlash, kPrintScreen, kKeypadMinus, kKeypadPlus, kEnter,  // Num Lock, keypad / * - + Enter
    kEnd, kDown, kPageDown, kLeft, kKeypad5, kRight, kHome, kUp, kPageUp, kInsert, kDelete,  // keypad 1..9 0 .
};

// The keys that type no text, with the PC keystroke each stands for; the
// window sends its character with the scan code of the key pressed. F9 to
// F12 are not among them: they turn the music on and off, play the next
// tune, switch the window to fullscreen and back, and take a screenshot.
struct KeyWithoutText {
    SDL_Keycode keycode;
    Keystroke stroke;
};
constexpr auto kKeysWithoutText = std::to_array<KeyWithoutText>({
    {SDLK_RETURN, KeystrokeOf(kEnter)}, {SDLK_KP_ENTER, KeystrokeOf(kEnter)}, {SDLK_ESCAPE, KeystrokeOf(kEsc)},
    {SDLK_BACKSPACE, KeystrokeOf(kBackspace)}, {SDLK_TAB, KeystrokeOf(kTab)}, {SDLK_UP, KeystrokeOf(kUp)},
    {SDLK_DOWN, KeystrokeOf(kDown)}, {SDLK_LEFT, KeystrokeOf(kLeft)}, {SDLK_RIGHT, KeystrokeOf(kRight)},
    {SDLK_HOME, KeystrokeOf(kHome)}, {SDLK_END, KeystrokeOf(kEnd)}, {SDLK_PAGEUP, KeystrokeOf(kPageUp)},
    {SDLK_PAGEDOWN, KeystrokeOf(kPageDown)}, {SDLK_INSERT, KeystrokeOf(kInsert)}, {SDLK_DELETE, KeystrokeOf(kDelete)},
    {SDLK_F1, KeystrokeOf(kF1)}, {SDLK_F2, KeystrokeOf(kF2)}, {SDLK_F3, KeystrokeOf(kF3)},
    {SDLK_F4, KeystrokeOf(kF4)}, {SDLK_F5, KeystrokeOf(kF5)}, {SDLK_F6, KeystrokeOf(kF6)},
    {SDLK_F7, KeystrokeOf(kF7)}, {SDLK_F8, KeystrokeOf(kF8)},
});

// The keypad keys that move the cursor while Num Lock is off.
constexpr auto kKeypadCursorKeys = std::to_array<KeyWithoutText>({
    {SDLK_KP_1, KeystrokeOf(kEnd)}, {SDLK_KP_2, KeystrokeOf(kDown)}, {SDLK_KP_3, KeystrokeOf(kPageDown)},
    {SDLK_KP_4, KeystrokeOf(kLeft)}, {SDLK_KP_6, KeystrokeOf(kRight)}, {SDLK_KP_7, KeystrokeOf(kHome)},
    {SDLK_KP_8, KeystrokeOf(kUp)}, {SDLK_KP_9, KeystrokeOf(kPageUp)}, {SDLK_KP_0, KeystrokeOf(kInsert)},
    {SDLK_KP_PERIOD, KeystrokeOf(kDelete)},
});

template <std::size_t N>
const KeyWithoutText* Find(const std::array<KeyWithoutText, N>& keys, SDL_Keycode keycode) {
    const auto found =
        std::find_if(keys.begin(), keys.end(), [keycode](const KeyWithoutText& key) { return key.keycode == keycode; });
    return found == keys.end() ? nullptr : &*found;
}

KeyAction Stroke(std::uint8_t ascii, std::uint8_t scan) {
    return {KeyAction::Kind::kKeystroke, Keystroke{ascii, scan}};
}

}  // namespace

std::uint8_t PcScanCode(SDL_Scancode scancode) {
    const int index = scancode - kFirstTabled;
    return index >= 0 && index < static_cast<int>(kPcKeys.size()) ? ScanCode(kPcKeys[index]) : 0;
}

KeyAction MapKeyPress(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t modifiers) {
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool enterKey = keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER;

    if ((scancode == SDL_SCANCODE_PAUSE || keycode == SDLK_PAUSE) && ctrl) return {KeyAction::Kind::kBreak, {}};
    const int functionKey = keycode >= SDLK_F1 && keycode <= SDLK_F12 ? static_cast<int>(keycode - SDLK_F1) + 1 : 0;
    switch (HostKeyOf(functionKey, enterKey, ctrl, alt)) {
    case HostKey::kFullscreen: return {KeyAction::Kind::kToggleFullscreen, {}};
    case HostKey::kScreenshot: return {KeyAction::Kind::kScreenshot, {}};
    case HostKey::kMusicOnOff: return {KeyAction::Kind::kMusicOnOff, {}};
    case HostKey::kNextTune: return {KeyAction::Kind::kNextTune, {}};
    case HostKey::kNone: break;
    }

    const std::uint8_t scan = PcScanCode(scancode);
    const bool numLock = (modifiers & KMOD_NUM) != 0;
    const KeyWithoutText* key = Find(kKeysWithoutText, keycode);
    if (key == nullptr && !numLock) key = Find(kKeypadCursorKeys, keycode);
    if (key != nullptr) return Stroke(key->stroke.ascii, scan);
    if (ctrl && !alt && keycode >= SDLK_a && keycode <= SDLK_z) {
        return Stroke(static_cast<std::uint8_t>(keycode - SDLK_a + 1), scan);
    }
    return {};
}

std::vector<Keystroke> MapTypedText(std::string_view utf8, std::uint16_t modifiers, std::uint8_t scan) {
    std::vector<Keystroke> keys;
    if ((modifiers & KMOD_ALT) != 0) return keys;
    for (const std::uint8_t character : Utf8ToCodePage437(utf8)) keys.push_back(Keystroke{character, scan});
    return keys;
}

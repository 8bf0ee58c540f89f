/*
 * Checks how desktop keyboard events become PC keyboard input. MapKeyPress turns a press with its
 * modifiers into one of three things: a keystroke of an ASCII byte and a scan code, a window
 * action, or nothing. PcScanCode gives the scan code of a physical key, and MapTypedText turns
 * SDL's UTF-8 text into code page 437 keystrokes. Between them the tests fix one split: character
 * keys give nothing on press and arrive as typed text instead. Control keys, Ctrl combinations and
 * keypad movement arrive as keystrokes.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backends/desktop/key_mapping.h"

namespace {

TEST(KeyMapping, KeyPressesGiveThePcKeystrokes) {
    using Kind = KeyAction::Kind;
    // scancode names the physical key, keycode the key the layout gives it, and modifiers holds
    // SDL's KMOD bits.
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        std::uint16_t modifiers;
        Kind kind;
        std::uint8_t ascii, scan;
    };
    // Ctrl with a letter gives that letter's place in the alphabet, Ctrl+A 1 and Ctrl+Z 26, while
    // the scan code stays the letter key's own. Keys without a character give ASCII 0 and their
    // scan code, as Up gives 0 and 72, the same as keypad 8 with Num Lock off.
    const Case cases[] = {
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, Kind::kKeystroke, 13, 28},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, Kind::kKeystroke, 13, 28},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, Kind::kKeystroke, 27, 1},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, Kind::kKeystroke, 8, 14},
        {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, Kind::kKeystroke, 9, 15},
        {SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, Kind::kKeystroke, 0, 72},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, Kind::kKeystroke, 0, 80},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, Kind::kKeystroke, 0, 75},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, Kind::kKeystroke, 0, 77},
        {SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, Kind::kKeystroke, 0, 71},
        {SDL_SCANCODE_END, SDLK_END, KMOD_NONE, Kind::kKeystroke, 0, 79},
        {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, Kind::kKeystroke, 0, 73},
        {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, Kind::kKeystroke, 0, 81},
        {SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, Kind::kKeystroke, 0, 82},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, Kind::kKeystroke, 0, 83},
        {SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, Kind::kKeystroke, 0, 59},
        {SDL_SCANCODE_F8, SDLK_F8, KMOD_NONE, Kind::kKeystroke, 0, 66},
        {SDL_SCANCODE_F5, SDLK_F5, KMOD_NONE, Kind::kKeystroke, 0, 63},
        {SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, Kind::kKeystroke, 1, 30},
        {SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL, Kind::kKeystroke, 3, 46},
        {SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, Kind::kKeystroke, 26, 44},
        // Keypad digits move the cursor only while Num Lock is off.
        {SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, Kind::kKeystroke, 0, 72},
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE, Kind::kKeystroke, 0, 83},
        {SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, Kind::kNothing, 0, 0},
        // Character keys type text instead; modifiers alone give nothing.
        {SDL_SCANCODE_A, SDLK_a, KMOD_NONE, Kind::kNothing, 0, 0},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_LSHIFT, Kind::kNothing, 0, 0},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, Kind::kNothing, 0, 0},
        {SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL | KMOD_LALT, Kind::kNothing, 0, 0},
        {SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, Kind::kNothing, 0, 0},
        // The window's own keys and Ctrl+Break never reach the buffer.
        {SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, Kind::kBreak, 0, 0},
        {SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_RCTRL | KMOD_NUM, Kind::kBreak, 0, 0},
        {SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, Kind::kToggleFullscreen, 0, 0},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, Kind::kToggleFullscreen, 0, 0},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT, Kind::kToggleFullscreen, 0, 0},
        {SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, Kind::kScreenshot, 0, 0},
        {SDL_SCANCODE_F12, SDLK_F12, KMOD_LSHIFT, Kind::kScreenshot, 0, 0},
        {SDL_SCANCODE_F5, SDLK_F5, KMOD_LCTRL, Kind::kScreenshot, 0, 0},
        {SDL_SCANCODE_F9, SDLK_F9, KMOD_NONE, Kind::kMusicOnOff, 0, 0},
        {SDL_SCANCODE_F9, SDLK_F9, KMOD_LSHIFT, Kind::kMusicOnOff, 0, 0},
        {SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, Kind::kNextTune, 0, 0},
    };
    for (const Case& c : cases) {
        const KeyAction action = MapKeyPress(c.scancode, c.keycode, c.modifiers);
        // Several rows share a key, so the label adds the modifier bits as a decimal number.
        const std::string name = SDL_GetScancodeName(c.scancode) + std::string(" mods ") + std::to_string(c.modifiers);
        EXPECT_EQ(action.kind, c.kind) << name;
        // Only keystroke rows compare the ascii and scan bytes; the zeros in the other rows are
        // never checked.
        if (c.kind != Kind::kKeystroke) continue;
        EXPECT_EQ(action.key.ascii, c.ascii) << name;
        EXPECT_EQ(action.key.scan, c.scan) << name;
    }
}

// Typed text carries the PC scan code of the physical key that typed it.
TEST(KeyMapping, PhysicalKeysGiveTheirPcScanCodes) {
    // Keys in the same place on a PC keyboard share a code: backslash and the non-US hash both
    // give 43, and slash and keypad divide both give 53. Pause, the non-US backslash and unknown
    // keys give 0.
    const std::pair<SDL_Scancode, int> cases[] = {
        {SDL_SCANCODE_A, 30},          {SDL_SCANCODE_Z, 44},          {SDL_SCANCODE_1, 2},
        {SDL_SCANCODE_0, 11},          {SDL_SCANCODE_SPACE, 57},      {SDL_SCANCODE_MINUS, 12},
        {SDL_SCANCODE_BACKSLASH, 43},  {SDL_SCANCODE_NONUSHASH, 43},  {SDL_SCANCODE_GRAVE, 41},
        {SDL_SCANCODE_SLASH, 53},      {SDL_SCANCODE_KP_DIVIDE, 53},  {SDL_SCANCODE_KP_MULTIPLY, 55},
        {SDL_SCANCODE_KP_MINUS, 74},   {SDL_SCANCODE_KP_PLUS, 78},    {SDL_SCANCODE_KP_5, 76},
        {SDL_SCANCODE_KP_PERIOD, 83},  {SDL_SCANCODE_F12, 134},       {SDL_SCANCODE_PAUSE, 0},
        {SDL_SCANCODE_NONUSBACKSLASH, 0}, {SDL_SCANCODE_UNKNOWN, 0},
    };
    // The failure label is SDL's name for the key, since the table's numbers alone do not say
    // which row failed.
    for (const auto& [scancode, scan] : cases) EXPECT_EQ(PcScanCode(scancode), scan) << SDL_GetScancodeName(scancode);
}

// The caller passes scan code 30 and every keystroke must carry it, so the scan code comes from
// the caller and not from the text.
TEST(KeyMapping, TypedTextBecomesCodePage437Keystrokes) {
    struct Case {
        const char* utf8;
        std::uint16_t modifiers;
        std::vector<std::uint8_t> expected;
    };
    // A character with no code page 437 byte is dropped. Malformed UTF-8 bytes are skipped while
    // the valid characters around them still type, and with either Alt key held nothing is typed.
    const Case cases[] = {
        {"a", KMOD_NONE, {'a'}},
        {"A~ ", KMOD_LSHIFT, {'A', '~', ' '}},
        {"\xC3\xA9", KMOD_NONE, {0x82}},          // e acute
        {"\xC2\xA3\xC3\x9F", KMOD_NONE, {0x9C, 0xE1}},  // pound sign, sharp s
        {"\xE2\x96\x88", KMOD_NONE, {0xDB}},      // full block
        {"\xE2\x82\xAC", KMOD_NONE, {}},          // the euro sign is not in the page
        {"\xC3x\xFFy\xE2\x82", KMOD_NONE, {'x', 'y'}},  // malformed bytes are skipped
        {"a", KMOD_LALT, {}},
        {"a", KMOD_RALT, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> typed;
        for (const Keystroke key : MapTypedText(c.utf8, c.modifiers, 30)) {
            EXPECT_EQ(key.scan, 30);
            typed.push_back(key.ascii);
        }
        EXPECT_EQ(typed, c.expected) << c.utf8;
    }
}

}  // namespace

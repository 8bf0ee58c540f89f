#include <gtest/gtest.h>

#include <string>

#include "backends/browser/browser_keys.h"

namespace {

using Kind = BrowserKeyAction::Kind;

struct KeyCase {
    const char* key;
    const char* code;
    bool ctrl, alt, meta;
    Kind kind;
    int ascii, scan;
    bool claim;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
    return out << "key '" << c.key << "' code " << c.code << (c.ctrl ? " +ctrl" : "") << (c.alt ? " +alt" : "")
               << (c.meta ? " +meta" : "");
}

constexpr KeyCase kKeyCases[] = {
    // Characters by what they type, scan codes by the physical key.
    {"a", "KeyA", false, false, false, Kind::kKeystroke, 'a', 30, true},
    {"A", "KeyA", false, false, false, Kind::kKeystroke, 'A', 30, true},
    {"q", "KeyA", false, false, false, Kind::kKeystroke, 'q', 30, true},  // AZERTY
    {" ", "Space", false, false, false, Kind::kKeystroke, ' ', 57, true},
    {"7", "Numpad7", false, false, false, Kind::kKeystroke, '7', 71, true},
    {"\xC3\xA9", "Digit2", false, false, false, Kind::kKeystroke, 0x82, 3, true},  // e acute, code page 437
    {"@", "Digit0", true, true, false, Kind::kKeystroke, '@', 11, true},           // AltGr
    {"\xE2\x82\xAC", "KeyE", false, false, false, Kind::kNothing, 0, 0, false},   // euro: not in code page 437
    // Named keys that type control characters.
    {"Enter", "Enter", false, false, false, Kind::kKeystroke, 13, 28, true},
    {"Enter", "NumpadEnter", false, false, false, Kind::kKeystroke, 13, 28, true},
    {"Escape", "Escape", false, false, false, Kind::kKeystroke, 27, 1, true},
    {"Backspace", "Backspace", false, false, false, Kind::kKeystroke, 8, 14, true},
    {"Tab", "Tab", false, false, false, Kind::kKeystroke, 9, 15, true},
    // Extended keys: character code 0 and the scan code; the keypad's cursor
    // keys count as the cursor keys when Num Lock is off.
    {"ArrowUp", "ArrowUp", false, false, false, Kind::kKeystroke, 0, 72, true},
    {"ArrowDown", "ArrowDown", false, false, false, Kind::kKeystroke, 0, 80, true},
    {"ArrowLeft", "ArrowLeft", false, false, false, Kind::kKeystroke, 0, 75, true},
    {"ArrowRight", "ArrowRight", false, false, false, Kind::kKeystroke, 0, 77, true},
    {"ArrowUp", "Numpad8", false, false, false, Kind::kKeystroke, 0, 72, true},
    {"Home", "Home", false, false, false, Kind::kKeystroke, 0, 71, true},
    {"End", "End", false, false, false, Kind::kKeystroke, 0, 79, true},
    {"PageUp", "PageUp", false, false, false, Kind::kKeystroke, 0, 73, true},
    {"PageDown", "PageDown", false, false, false, Kind::kKeystroke, 0, 81, true},
    {"Insert", "Insert", false, false, false, Kind::kKeystroke, 0, 82, true},
    {"Delete", "NumpadDecimal", false, false, false, Kind::kKeystroke, 0, 83, true},
    // Function keys reach the program and stay the browser's as well.
    {"F1", "F1", false, false, false, Kind::kKeystroke, 0, 59, false},
    {"F10", "F10", false, false, false, Kind::kKeystroke, 0, 68, false},
    {"F11", "F11", false, false, false, Kind::kKeystroke, 0, 133, false},
    {"F12", "F12", false, false, false, Kind::kKeystroke, 0, 134, false},
    // Ctrl with a letter types its control code; the shortcut stays the
    // browser's. Alt alone types nothing, and Meta belongs to the browser.
    {"c", "KeyC", true, false, false, Kind::kKeystroke, 3, 46, false},
    {"Z", "KeyZ", true, false, false, Kind::kKeystroke, 26, 44, false},
    {"1", "Digit1", true, false, false, Kind::kNothing, 0, 0, false},
    {"x", "KeyX", false, true, false, Kind::kNothing, 0, 0, false},
    {"r", "KeyR", false, false, true, Kind::kNothing, 0, 0, false},
    // Ctrl+Break, as browsers report it.
    {"Cancel", "Pause", true, false, false, Kind::kBreak, 0, 0, true},
    {"Pause", "Pause", true, false, false, Kind::kBreak, 0, 0, true},
    {"Pause", "Pause", false, false, false, Kind::kNothing, 0, 0, false},
    // Keys that type nothing.
    {"Shift", "ShiftLeft", false, false, false, Kind::kNothing, 0, 0, false},
    {"Dead", "BracketLeft", false, false, false, Kind::kNothing, 0, 0, false},
    {"Unidentified", "", false, false, false, Kind::kNothing, 0, 0, false},
    {"", "", false, false, false, Kind::kNothing, 0, 0, false},
};

class BrowserKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BrowserKeyTest, GivesThePcKeystroke) {
    const KeyCase& c = GetParam();
    const BrowserKeyAction action = MapBrowserKey({c.key, c.code, c.ctrl, c.alt, c.meta});
    EXPECT_EQ(action.kind, c.kind);
    if (c.kind == Kind::kKeystroke) {
        EXPECT_EQ(action.key.ascii, c.ascii);
        EXPECT_EQ(action.key.scan, c.scan);
    }
    EXPECT_EQ(action.claim, c.claim);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrowserKeyTest, ::testing::ValuesIn(kKeyCases));

}  // namespace

#include "backends/browser/browser_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "backends/host/code_page_437.h"

namespace {

struct NamedScan {
    std::string_view name;
    std::uint8_t scan;
};

// The scan codes that the keyboard BIOS puts in a keystroke, by the
// physical key (KeyboardEvent.code), for the keys that type characters.
constexpr auto kScanByCode = std::to_array<NamedScan>({
    {"Escape", 1},          {"Digit1", 2},         {"Digit2", 3},        {"Digit3", 4},
    {"Digit4", 5},          {"Digit5", 6},         {"Digit6", 7},        {"Digit7", 8},
    {"Digit8", 9},          {"Digit9", 10},        {"Digit0", 11},       {"Minus", 12},
    {"Equal", 13},          {"Backspace", 14},     {"Tab", 15},          {"KeyQ", 16},
    {"KeyW", 17},           {"KeyE", 18},          {"KeyR", 19},         {"KeyT", 20},
    {"KeyY", 21},           {"KeyU", 22},          {"KeyI", 23},         {"KeyO", 24},
    {"KeyP", 25},           {"BracketLeft", 26},   {"BracketRight", 27}, {"Enter", 28},
    {"KeyA", 30},           {"KeyS", 31},          {"KeyD", 32},         {"KeyF", 33},
    {"KeyG", 34},           {"KeyH", 35},          {"KeyJ", 36},         {"KeyK", 37},
    {"KeyL", 38},           {"Semicolon", 39},     {"Quote", 40},        {"Backquote", 41},
    {"Backslash", 43},      {"KeyZ", 44},          {"KeyX", 45},         {"KeyC", 46},
    {"KeyV", 47},           {"KeyB", 48},          {"KeyN", 49},         {"KeyM", 50},
    {"Comma", 51},          {"Period", 52},        {"Slash", 53},        {"NumpadMultiply", 55},
    {"Space", 57},          {"Numpad7", 71},       {"Numpad8", 72},      {"Numpad9", 73},
    {"NumpadSubtract", 74}, {"Numpad4", 75},       {"Numpad5", 76},      {"Numpad6", 77},
    {"NumpadAdd", 78},      {"Numpad1", 79},       {"Numpad2", 80},      {"Numpad3", 81},
    {"Numpad0", 82},        {"NumpadDecimal", 83}, {"IntlBackslash", 86}, {"NumpadEnter", 28},
    {"NumpadDivide", 53},
});

// Keys that give character code 0 with their scan code, by name
// (KeyboardEvent.key), so that the keypad's cursor keys with Num Lock off
// count as the cursor keys they act as.
constexpr auto kExtendedKeys = std::to_array<NamedScan>({
    {"ArrowUp", 72},  {"ArrowDown", 80}, {"ArrowLeft", 75}, {"ArrowRight", 77}, {"Home", 71},
    {"End", 79},      {"PageUp", 73},    {"PageDown", 81},  {"Insert", 82},     {"Delete", 83},
    {"F1", 59},       {"F2", 60},        {"F3", 61},        {"F4", 62},         {"F5", 63},
    {"F6", 64},       {"F7", 65},        {"F8", 66},        {"F9", 67},         {"F10", 68},
    {"F11", 133},     {"F12", 134},
});

// Named keys that type a control character.
struct NamedCharacter {
    std::string_view name;
    std::uint8_t ascii;
    std::uint8_t scan;
};
constexpr auto kControlKeys = std::to_array<NamedCharacter>({
    {"Enter", 13, 28}, {"Escape", 27, 1}, {"Backspace", 8, 14}, {"Tab", 9, 15},
});

template <typename Table>
auto Find(const Table& table, std::string_view name) {
    return std::find_if(table.begin(), table.end(), [name](const auto& entry) { return entry.name == name; });
}

std::uint8_t ScanOf(std::string_view code) {
    const auto found = Find(kScanByCode, code);
    return found == kScanByCode.end() ? 0 : found->scan;
}

// A key value is a character when it holds exactly one code point; the
// names of the other keys ("Shift", "ArrowUp", "Dead") are longer.
bool IsOneCharacter(std::string_view key) {
    const auto leadBytes = std::count_if(key.begin(), key.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    });
    return leadBytes == 1;
}

bool IsFunctionKey(std::string_view key) { return key.size() >= 2 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9'; }

BrowserKeyAction Stroke(std::uint8_t ascii, std::uint8_t scan, bool claim) {
    return {BrowserKeyAction::Kind::kKeystroke, Keystroke{ascii, scan}, claim};
}

}  // namespace

BrowserKeyAction MapBrowserKey(const BrowserKeyPress& press) {
    // Chromium reports Ctrl+Pause as "Cancel"; others keep the key's code.
    if (press.key == "Cancel" || (press.code == "Pause" && press.ctrl)) {
        return {BrowserKeyAction::Kind::kBreak, {}, true};
    }
    if (press.meta) return {};
    const bool plain = !press.ctrl && !press.alt;

    if (const auto control = Find(kControlKeys, press.key); control != kControlKeys.end()) {
        return Stroke(control->ascii, control->scan, plain);
    }
    if (const auto extended = Find(kExtendedKeys, press.key); extended != kExtendedKeys.end()) {
        return Stroke(0, extended->scan, plain && !IsFunctionKey(press.key));
    }
    if (!IsOneCharacter(press.key)) return {};

    // Ctrl with a letter types its control code; Ctrl and Alt together are
    // AltGr on many layouts, which types the character in `key`. Alt alone
    // types nothing on the PC.
    if (press.ctrl && !press.alt) {
        const char first = press.key[0];
        const char letter = first >= 'A' && first <= 'Z' ? static_cast<char>(first - 'A' + 'a') : first;
        if (letter < 'a' || letter > 'z') return {};
        return Stroke(static_cast<std::uint8_t>(letter - 'a' + 1), ScanOf(press.code), false);
    }
    if (press.alt && !press.ctrl) return {};
    const std::vector<std::uint8_t> typed = Utf8ToCodePage437(press.key);
    if (typed.empty()) return {};
    return Stroke(typed.front(), ScanOf(press.code), true);
}

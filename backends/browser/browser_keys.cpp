#include "backends/browser/browser_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "backends/host/code_page_437.h"
#include "pc/scan_codes.h"

namespace {

using enum PcKey;

// The PC key of each physical key (KeyboardEvent.code) that types
// characters, for the scan code in its keystrokes.
struct CodeKey {
    std::string_view name;
    PcKey key;
};
constexpr auto kKeyByCode = std::to_array<CodeKey>({
    {"Escape", kEsc},           {"Digit1", k1},             {"Digit2", k2},                {"Digit3", k3},
    {"Digit4", k4},             {"Digit5", k5},             {"Digit6", k6},                {"Digit7", k7},
    {"Digit8", k8},             {"Digit9", k9},             {"Digit0", k0},                {"Minus", kMinus},
    {"Equal", kEquals},         {"Backspace", kBackspace},  {"Tab", kTab},                 {"KeyQ", kQ},
    {"KeyW", kW},               {"KeyE", kE},               {"KeyR", kR},                  {"KeyT", kT},
    {"KeyY", kY},               {"KeyU", kU},               {"KeyI", kI},                  {"KeyO", kO},
    {"KeyP", kP},               {"BracketLeft", kLeftBracket}, {"BracketRight", kRightBracket}, {"Enter", kEnter},
    {"KeyA", kA},               {"KeyS", kS},               {"KeyD", kD},                  {"KeyF", kF},
    {"KeyG", kG},               {"KeyH", kH},               {"KeyJ", kJ},                  {"KeyK", kK},
    {"KeyL", kL},               {"Semicolon", kSemicolon},  {"Quote", kQuote},             {"Backquote", kBackquote},
    {"Backslash", kBackslash},  {"KeyZ", kZ},               {"KeyX", kX},                  {"KeyC", kC},
    {"KeyV", kV},               {"KeyB", kB},               {"KeyN", kN},                  {"KeyM", kM},
    {"Comma", kComma},          {"Period", kPeriod},        {"Slash", kSlash},             {"NumpadMultiply", kPrintScreen},
    {"Space", kSpace},          {"Numpad7", kHome},         {"Numpad8", kUp},              {"Numpad9", kPageUp},
    {"NumpadSubtract", kKeypadMinus}, {"Numpad4", kLeft},   {"Numpad5", kKeypad5},         {"Numpad6", kRight},
    {"NumpadAdd", kKeypadPlus}, {"Numpad1", kEnd},          {"Numpad2", kDown},            {"Numpad3", kPageDown},
    {"Numpad0", kInsert},       {"NumpadDecimal", kDelete}, {"IntlBackslash", kExtraBackslash}, {"NumpadEnter", kEnter},
    {"NumpadDivide", kSlash},
});

// The keys that type no character, by name (KeyboardEvent.key), with the
// PC keystroke each gives; by name, so that the keypad's cursor keys with
// Num Lock off count as the cursor keys they act as.
struct NamedStroke {
    std::string_view name;
    Keystroke stroke;
};
constexpr auto kNamedKeys = std::to_array<NamedStroke>({
    {"Enter", KeystrokeOf(kEnter)},     {"Escape", KeystrokeOf(kEsc)},        {"Backspace", KeystrokeOf(kBackspace)},
    {"Tab", KeystrokeOf(kTab)},         {"ArrowUp", KeystrokeOf(kUp)},        {"ArrowDown", KeystrokeOf(kDown)},
    {"ArrowLeft", KeystrokeOf(kLeft)},  {"ArrowRight", KeystrokeOf(kRight)},  {"Home", KeystrokeOf(kHome)},
    {"End", KeystrokeOf(kEnd)},         {"PageUp", KeystrokeOf(kPageUp)},     {"PageDown", KeystrokeOf(kPageDown)},
    {"Insert", KeystrokeOf(kInsert)},   {"Delete", KeystrokeOf(kDelete)},     {"F1", KeystrokeOf(kF1)},
    {"F2", KeystrokeOf(kF2)},           {"F3", KeystrokeOf(kF3)},             {"F4", KeystrokeOf(kF4)},
    {"F5", KeystrokeOf(kF5)},           {"F6", KeystrokeOf(kF6)},             {"F7", KeystrokeOf(kF7)},
    {"F8", KeystrokeOf(kF8)},           {"F9", KeystrokeOf(kF9)},             {"F10", KeystrokeOf(kF10)},
    {"F11", KeystrokeOf(kF11)},         {"F12", KeystrokeOf(kF12)},
});

template <typename Table>
auto Find(const Table& table, std::string_view name) {
    return std::find_if(table.begin(), table.end(), [name](const auto& entry) { return entry.name == name; });
}

std::uint8_t ScanOf(std::string_view code) {
    const auto found = Find(kKeyByCode, code);
    return found == kKeyByCode.end() ? 0 : ScanCode(found->key);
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

BrowserKeyAction Stroke(Keystroke stroke, bool claim) { return {BrowserKeyAction::Kind::kKeystroke, stroke, claim}; }

}  // namespace

BrowserKeyAction MapBrowserKey(const BrowserKeyPress& press) {
    // Chromium reports Ctrl+Pause as "Cancel"; others keep the key's code.
    if (press.key == "Cancel" || (press.code == "Pause" && press.ctrl)) {
        return {BrowserKeyAction::Kind::kBreak, {}, true};
    }
    if (press.meta) return {};
    const bool plain = !press.ctrl && !press.alt;

    if (const auto named = Find(kNamedKeys, press.key); named != kNamedKeys.end()) {
        return Stroke(named->stroke, plain && !IsFunctionKey(press.key));
    }
    if (!IsOneCharacter(press.key)) return {};

    // Ctrl with a letter types its control code; Ctrl and Alt together are
    // AltGr on many layouts, which types the character in `key`. Alt alone
    // types nothing on the PC.
    if (press.ctrl && !press.alt) {
        const char first = press.key[0];
        const char letter = first >= 'A' && first <= 'Z' ? static_cast<char>(first - 'A' + 'a') : first;
        if (letter < 'a' || letter > 'z') return {};
        return Stroke({static_cast<std::uint8_t>(letter - 'a' + 1), ScanOf(press.code)}, false);
    }
    if (press.alt && !press.ctrl) return {};
    const std::vector<std::uint8_t> typed = Utf8ToCodePage437(press.key);
    if (typed.empty()) return {};
    return Stroke({typed.front(), ScanOf(press.code)}, true);
}

// The keys of the PC keyboard, each valued at the scan code that the
// keyboard BIOS puts in a keystroke for it (set 1; F11 and F12, which the
// first keyboards lacked, at the codes the BIOS gives them). The cursor
// keys are the keypad's: a separate cursor block gives the same codes.
// Every host maps its own keys to these.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "dos/platform.h"

enum class PcKey : std::uint8_t {
    kNone = 0,  // a host key the PC did not have
    kEsc, k1, k2, k3, k4, k5, k6, k7, k8, k9, k0, kMinus, kEquals, kBackspace, kTab,
    kQ, kW, kE, kR, kT, kY, kU, kI, kO, kP, kLeftBracket, kRightBracket, kEnter, kCtrl,
    kA, kS, kD, kF, kG, kH, kJ, kK, kL, kSemicolon, kQuote, kBackquote, kLeftShift, kBackslash,
    kZ, kX, kC, kV, kB, kN, kM, kComma, kPeriod, kSlash, kRightShift, kPrintScreen, kAlt, kSpace, kCapsLock,
    kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kNumLock, kScrollLock,
    kHome, kUp, kPageUp, kKeypadMinus, kLeft, kKeypad5, kRight, kKeypadPlus, kEnd, kDown, kPageDown, kInsert, kDelete,
    kExtraBackslash = 86,  // the 102nd key, beside the left Shift
    kF11 = 133, kF12,
};

constexpr std::uint8_t ScanCode(PcKey key) { return static_cast<std::uint8_t>(key); }

// The keys that type no letter of the keyboard layout, with what each puts
// in the keyboard buffer on its own: a control character, a space, or 0
// for the extended keys (the program then reads the scan code). The names
// are the ones the runner's scripts use.
struct NamedPcKey {
    std::string_view name;
    PcKey key;
    std::uint8_t character;

    constexpr Keystroke Stroke() const { return {character, ScanCode(key)}; }
};

inline constexpr auto kNamedPcKeys = std::to_array<NamedPcKey>({
    {"Esc", PcKey::kEsc, 27},       {"Enter", PcKey::kEnter, 13},   {"Space", PcKey::kSpace, ' '},
    {"Tab", PcKey::kTab, 9},        {"Backspace", PcKey::kBackspace, 8},
    {"Up", PcKey::kUp, 0},          {"Down", PcKey::kDown, 0},      {"Left", PcKey::kLeft, 0},
    {"Right", PcKey::kRight, 0},    {"Home", PcKey::kHome, 0},      {"End", PcKey::kEnd, 0},
    {"PgUp", PcKey::kPageUp, 0},    {"PgDn", PcKey::kPageDown, 0},  {"Ins", PcKey::kInsert, 0},
    {"Del", PcKey::kDelete, 0},     {"F1", PcKey::kF1, 0},          {"F2", PcKey::kF2, 0},
    {"F3", PcKey::kF3, 0},          {"F4", PcKey::kF4, 0},          {"F5", PcKey::kF5, 0},
    {"F6", PcKey::kF6, 0},          {"F7", PcKey::kF7, 0},          {"F8", PcKey::kF8, 0},
    {"F9", PcKey::kF9, 0},          {"F10", PcKey::kF10, 0},        {"F11", PcKey::kF11, 0},
    {"F12", PcKey::kF12, 0},
});

// The keystroke a named key gives on its own; a key that is not named
// (one that types a letter of the layout) does not compile.
consteval Keystroke KeystrokeOf(PcKey key) {
    for (const NamedPcKey& named : kNamedPcKeys) {
        if (named.key == key) return named.Stroke();
    }
    throw "the key types a letter of the layout";
}

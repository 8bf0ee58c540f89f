// The replay script: one command a line, '#' comments, blank lines ignored.
//
//   key K ...        keystrokes: 1..255, 'c', Esc Enter Space Tab Backspace,
//                    Up Down Left Right Home End PgUp PgDn Ins Del F1..F12
//   move X Y         pointer to mouse coordinates (x 0..639, y 0..199)
//   press [right|middle] / release [right|middle]
//   click X Y        move, press, let the program settle, release
//   break            Ctrl-Break
//   snap NAME        picture of the display (NAME.png, with --raw also
//                    NAME.fb and NAME.dac)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/platform.h"
#include "lib/cli/decimal_number.h"

struct ScriptCommand {
    enum class Kind { Keys, Move, Press, Release, MoveAndPress, Break, Snap };
    Kind kind;
    int line = 0;
    std::vector<Keystroke> keys;  // Keys
    int x = 0, y = 0;             // Move, MoveAndPress
    std::uint8_t button = 0;      // Press, Release, MoveAndPress
    std::string name;             // Snap
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "SCRIPT:LINE: what is wrong", empty when fine
};

// scriptName is used in error messages only.
ParsedScript ParseScript(std::string_view text, std::string_view scriptName);

// A script's numbers (key codes, mouse coordinates) in 0..largest; a '-'
// is read, so "-0" is 0.
constexpr NumberRule ScriptNumberRule(int largest) { return {0, largest, true}; }

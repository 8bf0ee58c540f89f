// The text console and keyboard layer: text output with a cursor, the key
// tests, and its own Ctrl-Break handling.
//
// A pending break is acted on after every flush of output and inside every
// key read: "^C" and a line break are written and the program ends with exit
// code 255. The key-available test does not act on it.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr int kBreakExitCode = 255;
// The palette entry console text is drawn in.
inline constexpr std::uint8_t kConsoleInk = 15;

// Installs the console's break handler on vector 1Bh; resets the cursor.
void ConsoleStartup();

void ClearTextScreen();
// Column and row counted from 1, as the console counts them.
void MoveCursor(int column, int row);
void WriteText(std::string_view text);
void WriteLine(std::string_view text);

// True when a key is waiting; never blocks and never acts on a break.
bool KeyPressed();
// The next key code; an extended key gives 0 first and its scan code on
// the next read.
std::uint8_t ReadKey();

// The console's own routine for vector 1Bh: records a pending break.
void ConsoleBreakHandler();

#include "dos/console.h"

#include <cstring>

#include "dos/console_font.h"
#include "dos/runtime.h"

namespace {

constexpr int kColumns = 40;  // text cells of 8 x 8 in mode 13h
constexpr int kRows = 25;

bool breakPending = false;
int pendingScanCode = -1;  // second code of an extended key, not yet read
int cursorColumn = 0;      // from 0
int cursorRow = 0;
std::uint8_t cursorMode = 0;  // a mode switch puts the cursor home

void TrackModeSwitch() {
    const std::uint8_t mode = ThePlatform().GetVideoMode();
    if (mode != cursorMode) {
        cursorMode = mode;
        cursorColumn = 0;
        cursorRow = 0;
    }
}

// Moves the whole mode 13h picture up by one text line.
void ScrollUp() {
    std::uint8_t* video = ThePlatform().FrameBuffer();
    const int line = kScreenWidth * 8;
    std::memmove(video, video + line, kScreenWidth * kScreenHeight - line);
    std::memset(video + kScreenWidth * kScreenHeight - line, 0, line);
    cursorRow = kRows - 1;
}

void NewLine() {
    cursorColumn = 0;
    if (++cursorRow >= kRows) ScrollUp();
}

// The BIOS writes console text into the picture in graphics mode.
void DrawCharacter(std::uint8_t ch) {
    std::uint8_t* video = ThePlatform().FrameBuffer();
    const std::uint8_t* glyph = kConsoleFont[ch & 0x7F];
    for (int r = 0; r < 8; ++r) {
        std::uint8_t* row = video + (cursorRow * 8 + r) * kScreenWidth + cursorColumn * 8;
        for (int c = 0; c < 8; ++c) row[c] = (glyph[r] & (0x80 >> c)) ? kConsoleInk : 0;
    }
}

void PutCharacter(char ch) {
    const bool graphics = cursorMode == kMode13;
    switch (ch) {
    case '\r': cursorColumn = 0; return;
    case '\n': NewLine(); return;
    default: break;
    }
    if (graphics) DrawCharacter(static_cast<std::uint8_t>(ch));
    if (++cursorColumn >= kColumns) NewLine();
}

// Writes without the break check; the check itself writes "^C" this way.
void Output(std::string_view text) {
    TrackModeSwitch();
    for (char ch : text) PutCharacter(ch);
    ThePlatform().ConsoleOutput(text);
}

void ActOnBreak() {
    if (!breakPending) return;
    breakPending = false;
    pendingScanCode = -1;
    ThePlatform().DiscardKeystrokes();
    Output("^C\n");
    EndProgram(kBreakExitCode);
}

}  // namespace

void ConsoleStartup() {
    breakPending = false;
    pendingScanCode = -1;
    cursorMode = ThePlatform().GetVideoMode();
    cursorColumn = 0;
    cursorRow = 0;
    ThePlatform().SetBreakVector(ConsoleBreakHandler);
}

void ClearTextScreen() {
    TrackModeSwitch();
    if (cursorMode == kMode13) std::memset(ThePlatform().FrameBuffer(), 0, kScreenWidth * kScreenHeight);
    cursorColumn = 0;
    cursorRow = 0;
}

void MoveCursor(int column, int row) {
    TrackModeSwitch();
    if (column >= 1 && column <= 80 && row >= 1 && row <= kRows) {
        cursorColumn = column - 1;
        cursorRow = row - 1;
    }
}

void WriteText(std::string_view text) {
    Output(text);
    ActOnBreak();  // every flush checks for a break
}

void WriteLine(std::string_view text) {
    Output(text);
    Output("\n");
    ActOnBreak();
}

bool KeyPressed() {
    return pendingScanCode >= 0 || ThePlatform().KeystrokeWaiting();
}

std::uint8_t ReadKey() {
    ActOnBreak();
    if (pendingScanCode >= 0) {
        const auto scan = static_cast<std::uint8_t>(pendingScanCode);
        pendingScanCode = -1;
        return scan;
    }
    const Keystroke key = ThePlatform().TakeKeystroke();
    ActOnBreak();  // the break may have come while the read waited
    if (key.ascii == 0) pendingScanCode = key.scan;
    return key.ascii;
}

void ConsoleBreakHandler() { breakPending = true; }

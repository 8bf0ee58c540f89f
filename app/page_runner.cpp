/*
 * Runs a page sequence one screen at a time: each screen's index goes into the reader's place,
 * then the header and lines are drawn and its ending is waited on, stopping after an EXIT wait or
 * a MENU press.
 */
#include "app/page_runner.h"

#include "app/furniture.h"
#include "app/reader_place.h"
#include "text/grid_font.h"

namespace {

constexpr int kClearFirst = 1;

void DrawScreen(const PageScreen& screen) {
    DrawPageHeader(screen.titleX, kTitleY, screen.title, kClearFirst);
    for (const PageLine& line : screen.lines) DrawGridText(line.row, line.column, line.colour, 0, line.text);
}

// True when the reader goes on to the next screen.
bool WaitForEnding(ScreenEnding ending) {
    switch (ending) {
    case ScreenEnding::NextWait:
        WaitForButton(ButtonWait::Next);
        return true;
    case ScreenEnding::NextMenuWait:
        return WaitNextMenu() == NextMenuResult::Next;
    case ScreenEnding::ExitWait:
        WaitForButton(ButtonWait::Exit);
        return false;
    }
    return false;
}

}  // namespace

void RunPageSequence(const PageSequence& sequence) {
    for (std::size_t i = 0; i < sequence.screens.size(); ++i) {
        const PageScreen& screen = sequence.screens[i];
        // Set before the wait, so the place names this screen while the reader sits on it.
        PlaceScreenShown(static_cast<int>(i));
        DrawScreen(screen);
        if (!WaitForEnding(screen.ending)) break;
    }
}

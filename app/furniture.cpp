#include "app/furniture.h"

#include "app/navigation.h"
#include "dos/console.h"
#include "mouse/mouse.h"
#include "screen/screen.h"
#include "text/bitmap_font.h"
#include "text/grid_font.h"

namespace {

// Thirty lines from the top-left corner of the title area to the right
// edge; later lines cover earlier ones.
void DrawFan() {
    for (int k = kFanFirstLine; k <= kFanLastLine; ++k) {
        DrawLine(kFanApexX, FanLineTopY(k), kFanRightX, k, FanLineColour(k));
    }
}

void DrawNextButton() { DrawButton(kNextExitPlace.row, kNextExitPlace.column, "NEXT", NextButton); }

// Escape stays Escape and '$' stays '$'; every other key means "go on".
void ReadAdvanceKey() {
    if (KeyPressed()) LastKey = ReadKey();
    if (LastKey != kKeyEscape && LastKey != kKeyNothing) LastKey = kKeyAdvance;
}

}  // namespace

void PointerHome() { SetMousePos(kPointerHomeX, kPointerHomeY); }

bool PointerIn(const HitRect& rect) { return MouseInRect(rect.x1, rect.y1, rect.x2, rect.y2); }

// The button's state now, not a click event: holding the button and moving
// onto a target triggers it.
bool ClickedIn(const HitRect& rect) { return MouseButtonDown() && PointerIn(rect); }

void DrawPageHeader(int x, int y, std::string_view title, int clear) {
    LoadFont(kLargeFontId);
    if (clear == 1) ClearScreen();
    DrawFan();
    PointerHome();
    DrawFontText(x, y, title);
    LastKey = kKeyNothing;
    FreeFont();
}

void DrawButton(int row, int column, std::string_view text, const HitRect& rect) {
    DrawGridText(row, column, PointerIn(rect) ? LitColour : ButtonColour, 0, text);
}

void DrawExitButton() { DrawButton(kNextExitPlace.row, kNextExitPlace.column, "EXIT", ExitButton); }

void WaitForButton(ButtonWait kind) {
    LastKey = kKeyNothing;
    if (kind == ButtonWait::Next) {
        do {
            DrawNextButton();
            ReadAdvanceKey();
        } while (!ClickedIn(NextButton) && LastKey != kKeyAdvance);
    } else {
        // The key that ends an EXIT wait is not read: whatever polls next
        // gets it.
        do {
            DrawExitButton();
            if (KeyPressed()) LastKey = kKeyIdle;
        } while (!ClickedIn(ExitButton) && LastKey != kKeyIdle);
    }
    ChoiceMade = false;
    MenuChoice = 0;
}

void PollNextMenu() {
    DrawNextButton();
    DrawButton(kMenuPlace.row, kMenuPlace.column, "MENU", MenuButton);
    ReadAdvanceKey();
}

NextMenuResult WaitNextMenu() {
    for (;;) {
        PollNextMenu();
        // MENU is tested first: it wins over NEXT in the same pass.
        if (ClickedIn(MenuButton) || LastKey == kKeyEscape) return NextMenuResult::Menu;
        if (ClickedIn(NextButton) || LastKey == kKeyAdvance) return NextMenuResult::Next;
    }
}

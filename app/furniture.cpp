#include "app/furniture.h"

#include "app/navigation.h"
#include "mouse/mouse.h"
#include "dos/console.h"
#include "screen/screen.h"
#include "text/bitmap_font.h"
#include "text/grid_font.h"

namespace {

constexpr int kButtonRow = 3;
constexpr int kButtonColumn = 1;
constexpr int kMenuButtonRow = 20;
constexpr int kMenuButtonColumn = 36;

// Thirty lines from the top-left corner of the title area to the right
// edge, in palette colours 60 to 89; later lines cover earlier ones.
void DrawFan() {
    for (int k = 30; k <= 59; ++k) DrawLine(42, k / 50, 319, k, k + 30);
}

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

void WaitForButton(ButtonWait kind) {
    LastKey = kKeyNothing;
    if (kind == ButtonWait::Next) {
        do {
            DrawButton(kButtonRow, kButtonColumn, "NEXT", NextButton);
            ReadAdvanceKey();
        } while (!ClickedIn(NextButton) && LastKey != kKeyAdvance);
    } else {
        // The key that ends an EXIT wait is not read: whatever polls next
        // gets it.
        do {
            DrawButton(kButtonRow, kButtonColumn, "EXIT", ExitButton);
            if (KeyPressed()) LastKey = kKeyIdle;
        } while (!ClickedIn(ExitButton) && LastKey != kKeyIdle);
    }
    ChoiceMade = false;
    MenuChoice = 0;
}

void PollNextMenu() {
    DrawButton(kButtonRow, kButtonColumn, "NEXT", NextButton);
    DrawButton(kMenuButtonRow, kMenuButtonColumn, "MENU", MenuButton);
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

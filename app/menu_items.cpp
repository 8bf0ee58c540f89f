/*
 * Draws menu item labels, polls mouse and keyboard into MenuChoice and ChoiceMade, and opens a
 * page sequence from a cleared screen.
 */
#include "app/menu_items.h"

#include <cstdint>

#include "app/furniture.h"
#include "app/navigation.h"
#include "app/page_runner.h"
#include "dos/console.h"
#include "mouse/mouse.h"
#include "screen/screen.h"
#include "text/bitmap_font.h"

namespace {

// The number of the first item (from 1) whose rectangle holds the pointer,
// the leave choice for the EXIT button, or 0. Each test reads the pointer
// afresh.
std::int16_t ChooseByPointer(std::span<const MenuItem> items) {
    // Items are tested in order, so the first of overlapping rectangles wins, and EXIT only when
    // no item holds the pointer.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (PointerIn(items[i].rect)) return static_cast<std::int16_t>(i + 1);
    }
    return PointerIn(ExitButton) ? kChoiceLeave : 0;
}

}  // namespace

void DrawMenuLabels(std::span<const MenuItem> items) {
    LoadFont(kMenuFontId);
    for (const MenuItem& item : items) DrawFontText(item.x, item.y, item.label);
    FreeFont();
}

void PollMenu(const Menu& menu, EscapeRule rule) {
    while (!ChoiceMade) {
        if (MouseButtonDown()) {
            if (const std::int16_t choice = ChooseByPointer(menu.items); choice != 0) {
                MenuChoice = choice;
                ChoiceMade = true;
            }
        }
        DrawExitButton();
        const bool escape = KeyPressed() && ReadKey() == kKeyEscape;
        // DrawPageHeader leaves LastKey at kKeyNothing, so an AfterFirstPass poll ignores Escape
        // in its first pass; setting it idle afterwards arms later passes. Escape here overrides a
        // click made in the same pass.
        if (escape && (rule == EscapeRule::AtOnce || LastKey != kKeyNothing)) {
            ChoiceMade = true;
            MenuChoice = kChoiceLeave;
        }
        if (rule == EscapeRule::AfterFirstPass) LastKey = kKeyIdle;
    }
}

void OpenSequence(const PageSequence& sequence) {
    ClearScreen();
    PointerHome();
    RunPageSequence(sequence);
}

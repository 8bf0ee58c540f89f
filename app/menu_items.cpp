#include "app/menu_items.h"

#include "app/navigation.h"
#include "app/page_runner.h"
#include "screen/screen.h"
#include "text/bitmap_font.h"

void DrawMenuLabels(std::span<const MenuItem> items) {
    LoadFont(kMenuFontId);
    for (const MenuItem& item : items) DrawFontText(item.x, item.y, item.label);
    FreeFont();
}

std::int16_t ChooseByPointer(std::span<const MenuItem> items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (PointerIn(items[i].rect)) return static_cast<std::int16_t>(i + 1);
    }
    return PointerIn(ExitButton) ? kChoiceLeave : 0;
}

void OpenSequence(const PageSequence& sequence) {
    ClearScreen();
    PointerHome();
    RunPageSequence(sequence);
}

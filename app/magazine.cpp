#include "app/magazine.h"

#include "app/main_menu.h"
#include "app/navigation.h"
#include "app/reader_place.h"
#include "dos/console.h"
#include "mouse/mouse.h"
#include "screen/screen.h"
#include "text/bitmap_font.h"

namespace {

// The title picture's top left corner: centred, 164 pixels wide, at the top.
constexpr int kPictureX = 78;
constexpr int kPictureY = 0;

// The title stays until a key is waiting or the left button is down; the
// key is left for the main menu, whose first pass reads and ignores it.
void WaitForTitleDismissal() {
    while (!KeyPressed() && !MouseButtonDown()) {
    }
}

}  // namespace

void MagazineMain() {
    PlaceStart();
    ConsoleStartup();
    ScreenStartup();
    BitmapFontStartup();
    NavigationStartup();
    MouseStartup();

    EnterMode13();
    LoadTitlePicture();
    LoadTitlePalette();
    BlackoutDac();
    PutImage(kPictureX, kPictureY, PictureBuffer.data());
    FadeIn();
    WaitForTitleDismissal();
    PlaceTitleLeft();
    FadeOut();
    ClearScreen();

    // Its entry 0, the colour of every cleared pixel, is the background of
    // every menu and page.
    LoadMenuPalette();
    FirstShow = true;
    LastKey = kKeyIdle;

    MainMenu();

    FadeOut();
    LeaveMode13();
}

/*
 * Draws for the program straight into the platform's frame buffer, and drives its DAC, mode and
 * blanking through ThePlatform(). Points and level and upright lines are clipped to the 320 x 200
 * screen, while a sloping line is drawn only when both its ends are on screen. ThePalette holds
 * the current screen's palette: the Load functions fill it, LoadTitlePalette also writes it to the
 * DAC, and FadeIn steps the DAC toward it. EnterMode13 records the mode that LeaveMode13 restores,
 * and ScreenStartup resets all three globals.
 */
#include "screen/screen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "assets/resources.h"
#include "dos/platform.h"
#include "screen/line_walk.h"

Palette ThePalette{};
std::array<std::uint8_t, kPictureBlockSize> PictureBuffer{};

namespace {

std::uint8_t SavedVideoMode = 0;

bool OnScreen(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

std::uint8_t* Video() { return ThePlatform().FrameBuffer(); }

// A coordinate as the 16-bit unsigned value the range test sees, so that a
// negative one is out of range too.
bool OffScreenWord(int value, int limit) { return static_cast<std::uint16_t>(value) > limit; }

}  // namespace

void ScreenStartup() {
    ThePalette.fill(0);
    PictureBuffer.fill(0);
    SavedVideoMode = 0;
}

void EnterMode13() {
    // Only one mode is saved, so LeaveMode13 restores the mode seen by the latest EnterMode13
    // call.
    SavedVideoMode = ThePlatform().GetVideoMode();
    ThePlatform().SetVideoMode(kMode13);
}

void LeaveMode13() { ThePlatform().SetVideoMode(SavedVideoMode); }

void PutPixel(int x, int y, int colour) {
    if (!OnScreen(x, y)) return;
    Video()[y * kScreenWidth + x] = static_cast<std::uint8_t>(colour);
}

void HorizLine(int x1, int x2, int y, int colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y < 0 || y >= kScreenHeight) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, kScreenWidth - 1);
    if (x1 > x2) return;
    std::memset(Video() + y * kScreenWidth + x1, static_cast<std::uint8_t>(colour), x2 - x1 + 1);
}

void VertLine(int x, int y1, int y2, int colour) {
    if (y1 > y2) std::swap(y1, y2);
    for (int y = y1; y <= y2; ++y) PutPixel(x, y, colour);
}

// A sloping line: line_walk.h.
void DrawLine(int x1, int y1, int x2, int y2, int colour) {
    // Any end off screen drops the whole line, not just its off-screen part: x = -1 becomes 65535,
    // which is above 319.
    if (OffScreenWord(x1, kScreenWidth - 1) || OffScreenWord(x2, kScreenWidth - 1) ||
        OffScreenWord(y1, kScreenHeight - 1) || OffScreenWord(y2, kScreenHeight - 1)) {
        return;
    }
    // Single points and level and upright lines go to the clipping helpers.
    if (x1 == x2) {
        if (y1 == y2) {
            PutPixel(x1, y1, colour);
        } else {
            VertLine(x1, y1, y2, colour);
        }
        return;
    }
    if (y1 == y2) {
        HorizLine(x1, x2, y1, colour);
        return;
    }
    const auto ink = static_cast<std::uint8_t>(colour);
    std::uint8_t* const video = Video();
    // Both ends were checked above, which is why the pixels are written directly, without
    // PutPixel's range test.
    WalkSlopingLine(x1, y1, x2, y2, [video, ink](int x, int y) { video[y * kScreenWidth + x] = ink; });
}

void PutImage(int x, int y, const std::uint8_t* image) {
    // The header holds width - 1 and height - 1, little-endian: bytes 163, 0, 199, 0 give a 164 x
    // 200 image.
    const int width = (image[0] | image[1] << 8) + 1;
    const int height = (image[2] | image[3] << 8) + 1;
    const std::uint8_t* source = image + 4;
    // source advances by a full row even for rows skipped off screen, which keeps it in step with
    // the image's rows.
    for (int row = 0; row < height; ++row, source += width) {
        const int screenY = y + row;
        if (screenY < 0 || screenY >= kScreenHeight) continue;
        // Only the part of the row that lies on the screen is copied.
        const int first = std::max(0, -x);
        // At x = -10 with width 164, first = 10 and last = 164, so 154 bytes go to screen x 0; at
        // x = 300, first = 0 and last = 20.
        const int last = std::min(width, kScreenWidth - x);
        if (first >= last) continue;
        std::memcpy(Video() + screenY * kScreenWidth + x + first, source + first, last - first);
    }
}

// Clears all kFrameBufferSize bytes of the frame buffer.
void ClearScreen() { std::memset(Video(), 0, kFrameBufferSize); }

void ScreenOff() { ThePlatform().SetBlanked(true); }
void ScreenOn() { ThePlatform().SetBlanked(false); }

void SetDacColour(int index, int red, int green, int blue) {
    // The casts keep the low 8 bits of each value; the headless and VGA models then keep the low
    // 6.
    ThePlatform().WriteDac(static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(red),
                           static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue));
}

void GetDacColour(int index, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) {
    ThePlatform().ReadDac(static_cast<std::uint8_t>(index), red, green, blue);
}

void WaitRetrace() {
    // First waits out any retrace under way, then waits for the next one to begin. It therefore
    // returns at the start of a retrace, and a call made during a retrace does not return at once.
    while (ThePlatform().InRetrace()) {
    }
    while (!ThePlatform().InRetrace()) {
    }
}

void LoadTitlePalette() {
    // Copies 768 bytes, so TitlePalette must hold at least that many.
    std::copy_n(TitlePalette.begin(), ThePalette.size(), ThePalette.begin());
    // The display is blanked while the 256 entries are written, so no mix of old and new colours
    // is shown.
    ScreenOff();
    for (int i = 0; i < 256; ++i) SetDacColour(i, ThePalette[i * 3], ThePalette[i * 3 + 1], ThePalette[i * 3 + 2]);
    ScreenOn();
}

void BlackoutDac() {
    // Only the DAC changes: ThePalette keeps its colours, so a later FadeIn fades up to them.
    for (int i = 0; i < 256; ++i) SetDacColour(i, 0, 0, 0);
}

namespace {

// A fade: 64 passes, each waiting for a retrace and then moving every DAC
// component one step with step(component, target). A fade always lasts 64
// frames, even when it is done earlier.
template <typename Step>
void Fade(Step step) {
    // 64 passes cover the widest move a 6-bit component can make, 0 to 63 or 63 to 0. Each pass
    // reads the DAC back, so it starts from whatever the DAC holds.
    for (int pass = 0; pass < 64; ++pass) {
        WaitRetrace();
        for (int i = 0; i < 256; ++i) {
            std::uint8_t rgb[3];
            GetDacColour(i, rgb[0], rgb[1], rgb[2]);
            for (int c = 0; c < 3; ++c) rgb[c] = step(rgb[c], ThePalette[i * 3 + c]);
            SetDacColour(i, rgb[0], rgb[1], rgb[2]);
        }
    }
}

}  // namespace

// Components only grow: one that starts above its target keeps its value.
void FadeIn() {
    Fade([](std::uint8_t value, std::uint8_t target) { return value < target ? value + 1 : value; });
}

void FadeOut() {
    // The target is ignored: each component falls by one per pass, so all reach 0 within the 64
    // passes, and ThePalette is left as it was.
    Fade([](std::uint8_t value, std::uint8_t) { return value != 0 ? value - 1 : value; });
}

// Only ThePalette changes; the DAC shows the menu colours once FadeIn or SetDacColour writes them.
void LoadMenuPalette() { std::copy_n(MenuPalette.begin(), ThePalette.size(), ThePalette.begin()); }

void LoadTitlePicture() {
    // Copies at most PictureBuffer's size. Bytes past TitlePicture's length keep what
    // PictureBuffer held, which is zero after ScreenStartup.
    std::copy_n(TitlePicture.begin(), std::min<std::size_t>(TitlePicture.size(), PictureBuffer.size()),
                PictureBuffer.begin());
}

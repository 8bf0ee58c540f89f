// Mode 13h: drawing into video memory, the working palette, the DAC and the
// fades, and the built-in title picture.
#pragma once

#include <array>
#include <cstdint>

// 256 entries of red, green, blue (0..63), laid out as a palette resource.
using Palette = std::array<std::uint8_t, 768>;

// The working palette of the current screen; the target of FadeIn.
extern Palette ThePalette;

// The title picture as an ImageRecord (two little-endian words width - 1 and
// height - 1, then the pixels), padded with zeros to this size.
inline constexpr int kPictureBlockSize = 33000;
extern std::array<std::uint8_t, kPictureBlockSize> PictureBuffer;

void ScreenStartup();

void EnterMode13();
void LeaveMode13();

// Pixels that would fall outside the frame buffer are dropped.
void PutPixel(int x, int y, int colour);
void HorizLine(int x1, int x2, int y, int colour);
void VertLine(int x, int y1, int y2, int colour);
void DrawLine(int x1, int y1, int x2, int y2, int colour);
void PutImage(int x, int y, const std::uint8_t* image);
void ClearScreen();

void ScreenOff();
void ScreenOn();
void SetDacColour(int index, int red, int green, int blue);
void GetDacColour(int index, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);
void WaitRetrace();

void LoadTitlePalette();
void BlackoutDac();
void FadeIn();
void FadeOut();
void LoadMenuPalette();
void LoadTitlePicture();

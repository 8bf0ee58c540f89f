// newsmag-fontgallery OUTPUT.png
//
// Draws every glyph of LargeFont and MenuFont, in the order of their font
// sheets, on a headless screen in the menu palette with the menu background,
// and writes the screen at twice its size. Exit status: 0 when written, 2
// for a usage error, 1 when the file cannot be written.
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "lib/cli/help_version.h"
#include "lib/png/png_io.h"
#include "screen/screen.h"
#include "text/bitmap_font.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kOutputError = 1;

constexpr const char* kHelp =
    "Usage: newsmag-fontgallery OUTPUT.png\n"
    "Draws every glyph of the magazine's two bitmap fonts on one screen in\n"
    "the menu palette and writes it at twice its size.\n"
    "\n"
    "  --help       show this help and leave\n"
    "  --version    show the version and leave\n"
    "\n"
    "Exit status: 0 written, 1 the file cannot be written, 2 a usage error.\n";

constexpr int kGlyphsPerRow = 16;
constexpr int kLeft = (kScreenWidth - kGlyphsPerRow * 16) / 2;
constexpr int kScale = 2;

// Every code from "!" to "]": a font draws those it holds, and the pen
// moves on only for them, so each font comes out as its own sheet.
std::string HeldCharacters() {
    std::string held;
    for (int code = kFirstGlyphCode + 1; code <= kLastGlyphCode; ++code) {
        if (GlyphTable[code - kFirstGlyphCode].loaded) held += static_cast<char>(code);
    }
    return held;
}

// Returns the y below the last row drawn.
int DrawFontRows(int which, int top, int rowHeight) {
    LoadFont(which);
    const std::string held = HeldCharacters();
    int y = top;
    for (std::size_t first = 0; first < held.size(); first += kGlyphsPerRow) {
        DrawFontText(kLeft, y, std::string_view(held).substr(first, kGlyphsPerRow));
        y += rowHeight;
    }
    FreeFont();
    return y;
}

void ShowMenuPalette() {
    LoadMenuPalette();
    for (int i = 0; i < 256; ++i) {
        SetDacColour(i, ThePalette[3 * i], ThePalette[3 * i + 1], ThePalette[3 * i + 2]);
    }
}

std::vector<std::uint8_t> Doubled(const std::vector<std::uint8_t>& rgb) {
    const int width = kScreenWidth * kScale;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * kScreenHeight * kScale * 3);
    for (int y = 0; y < kScreenHeight * kScale; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t from =
                (static_cast<std::size_t>(y / kScale) * kScreenWidth + x / kScale) * 3;
            const std::size_t to = (static_cast<std::size_t>(y) * width + x) * 3;
            for (int c = 0; c < 3; ++c) out[to + c] = rgb[from + c];
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = AnswerHelpOrVersion(argc, argv, "newsmag-fontgallery", kHelp)) return *status;
    if (argc != 2) {
        std::cerr << "usage: newsmag-fontgallery OUTPUT.png\n";
        return kUsageError;
    }
    HeadlessPlatform machine;
    SetThePlatform(&machine);
    EnterMode13();
    ShowMenuPalette();
    BitmapFontStartup();
    const int below = DrawFontRows(kLargeFontId, 8, 40);
    DrawFontRows(kMenuFontId, below + 8, 14);

    try {
        WriteRgbPng(argv[1], kScreenWidth * kScale, kScreenHeight * kScale,
                    Doubled(machine.DisplayRgb()));
    } catch (const PngError& error) {
        std::cerr << error.what() << '\n';
        return kOutputError;
    }
    return 0;
}

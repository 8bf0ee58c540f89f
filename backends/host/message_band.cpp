#include "backends/host/message_band.h"

#include "backends/host/code_page_437.h"
#include "dos/console_font.h"
#include "dos/platform.h"

namespace {

constexpr std::size_t kColumns = kScreenWidth / 8;
constexpr int kPadding = 2;  // pixels above and below the text
constexpr std::uint8_t kBand[3] = {48, 0, 0};
constexpr std::uint8_t kText[3] = {255, 255, 255};

void Paint(std::uint8_t* pixel, const std::uint8_t (&colour)[3]) {
    for (int c = 0; c < 3; ++c) pixel[c] = colour[c];
}

// The letters U+00C0 to U+00FF without their accents: the band's font has
// the PC's lower half only.
constexpr std::string_view kLatin1Letters = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPsaaaaaaaceeeeiiiidnooooo/ouuuuypy";
constexpr char kReplacement = '?';

// A line as the band shows it, a character a cell: UTF-8 decoded, printable
// ASCII as it is, accented Latin letters as their letter, anything else
// (control bytes, malformed bytes, other scripts) as a replacement.
std::string BandText(std::string_view line) {
    std::string shown;
    for (const char32_t character : Utf8Characters(line)) {
        if (character >= 0x20 && character < 0x7F) {
            shown += static_cast<char>(character);
        } else if (character >= 0xC0 && character <= 0xFF) {
            shown += kLatin1Letters[character - 0xC0];
        } else {
            shown += kReplacement;
        }
    }
    return shown;
}

}  // namespace

std::vector<std::string> MessageBandRows(std::span<const std::string> lines) {
    std::vector<std::string> rows;
    for (const std::string& line : lines) {
        const std::string text = BandText(line);
        std::string_view rest = text;
        do {
            std::size_t cut = rest.size();
            if (cut > kColumns) {
                const std::size_t space = rest.rfind(' ', kColumns);
                cut = space != std::string_view::npos && space > 0 ? space + 1 : kColumns;
            }
            rows.emplace_back(rest.substr(0, cut));
            rest.remove_prefix(cut);
        } while (!rest.empty());
    }
    if (rows.size() > static_cast<std::size_t>(kMessageBandRows)) {
        rows.resize(kMessageBandRows - 1);
        rows.emplace_back("... more on standard error");
    }
    return rows;
}

void DrawMessageBand(std::uint8_t* pixels, int channels, int pitch, std::span<const std::string> lines) {
    const std::vector<std::string> rows = MessageBandRows(lines);
    if (rows.empty()) return;
    const int top = kScreenHeight - static_cast<int>(rows.size()) * 8 - 2 * kPadding;
    for (int y = top; y < kScreenHeight; ++y) {
        std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        const int textRow = (y - top - kPadding) / 8;
        const int glyphY = (y - top - kPadding) % 8;
        const bool inText = y - top >= kPadding && textRow < static_cast<int>(rows.size());
        for (int x = 0; x < kScreenWidth; ++x) {
            bool lit = false;
            if (inText) {
                const std::string& text = rows[static_cast<std::size_t>(textRow)];
                const std::size_t column = static_cast<std::size_t>(x / 8);
                if (column < text.size()) {
                    const auto code = static_cast<std::uint8_t>(text[column]);  // ASCII: see BandText
                    lit = (kConsoleFont[code][glyphY] & (0x80 >> (x % 8))) != 0;
                }
            }
            Paint(row + static_cast<std::ptrdiff_t>(x) * channels, lit ? kText : kBand);
        }
    }
}

/*
 * Holds the hand-drawn icons at 16, 24 and 32 pixels as rows of letters, each letter naming an ink
 * in kInks. HandPixelledIcon paints the matching drawing into red, green, blue and alpha bytes,
 * row after row. For any other size it returns an empty vector, which IconPixels takes as the cue
 * to scale the picture instead. A compile-time check keeps every drawing square and made only of
 * known letters.
 */
#include "backends/host/icon_pixel_art.h"

#include <array>
#include <span>
#include <string_view>

namespace {

// One drawing letter and the red, green, blue and alpha it paints.
struct Ink {
    char key;
    std::uint8_t red, green, blue, alpha;
};

// The colours of the drawings, picked from the title picture's sun.
constexpr std::array<Ink, 12> kInks{{
    {'.', 0, 0, 0, 0},          // transparent
    {'k', 30, 14, 44, 255},     // the ring's dark rim
    {'g', 206, 206, 222, 255},  // the ring, lit
    {'G', 128, 128, 150, 255},  // the ring, shaded
    {'y', 255, 222, 90, 255},   // the sun's yellow top
    {'o', 252, 156, 64, 255},   // orange
    {'p', 238, 86, 122, 255},   // pink
    {'m', 186, 44, 150, 255},   // magenta
    {'v', 64, 18, 86, 255},     // the dark stripes
    {'w', 240, 246, 255, 255},  // the letter's chrome, lit
    {'b', 150, 196, 255, 255},  // the letter's chrome, blue
    {'n', 22, 22, 64, 255},     // the letter and its outline
}};

// Each string is one row, top to bottom, and each character is one pixel, left to right.
constexpr std::array<std::string_view, 16> kIcon16{
    "......kkkk......",
    "....kkggggkk....",
    "...kggyyyyggk...",
    "..kgyynnnnyygk..",
    ".kgyynwwwwnyygk.",
    ".kgynwwnnwwnygk.",
    "kGoonwnoonwnooGk",
    "kGoonbnoonbnooGk",
    "kGoonbbnnbbnooGk",
    "kGooonbbbbbnooGk",
    ".kGppnnnnnbbnGk.",
    ".kGpppppppnnnGk.",
    "..kGmmmmmmmmGk..",
    "...kGGvvvvGGk...",
    "....kkGGGGkk....",
    "......kkkk......",
};

constexpr std::array<std::string_view, 24> kIcon24{
    "..........kkkk..........",
    ".......kkkggggkkk.......",
    ".....kkgggyyyygggkk.....",
    "....kggyyyyyyyyyyggk....",
    "...kggyyyyyyyyyyyyggk...",
    "..kggyyynnnnnnnyyyyggk..",
    "..kgyyynnwwwwwnnyyyygk..",
    ".kgyyynnwwwwwwwnnyyyygk.",
    ".kgooonwwwooowwwnoooogk.",
    ".kgooonwwooooowwnoooogk.",
    "kGoooonwwooooowwnoooooGk",
    "kGoooonbbooooobbnoooooGk",
    "kGoooonbboobbobbnoooooGk",
    "kGoooonbbboobbbbnoooooGk",
    ".kGooonnbbbbbbbnnooooGk.",
    ".kGppppnnbbbbbbbnnpppGk.",
    ".kGpppppnnnnnbbbbnpppGk.",
    "..kGppppppppnnnnnnppGk..",
    "..kGGvvvvvvvvvvvvvvGGk..",
    "...kGGmmmmmmmmmmmmGGk...",
    "....kGGmmmmmmmmmmGGk....",
    ".....kkGGGvvvvGGGkk.....",
    ".......kkkGGGGkkk.......",
    "..........kkkk..........",
};

constexpr std::array<std::string_view, 32> kIcon32{
    "............kkkkkkkk............",
    ".........kkkggggggggkkk.........",
    "........kggggggggggggggk........",
    "......kkggggyyyyyyyyggggkk......",
    ".....kggggyyyyyyyyyyyyggggk.....",
    "....kgggyyynnnnnnnnnnyyygggk....",
    "...kgggyyynnwwwwwwwwnnyyygggk...",
    "...kggyyynnwwwwwwwwwwnnyyyggk...",
    "..kggyyyynwwwwnnnnwwwwnyyyyggk..",
    ".kgggooonwwwwnoooonwwwwnooogggk.",
    ".kggoooonwwwnoooooonwwwnooooggk.",
    ".kggoooonwwwnoooooonwwwnooooggk.",
    "kggooooonwwwnoooooonwwwnoooooggk",
    "kggooooonbbbnoooooonbbbnoooooggk",
    "kggooooonbbbnoooooonbbbnoooooGGk",
    "kggooooonbbbnoooooonbbbnoooooGGk",
    "kggooooonbbbbnoooonbbbbnoooooGGk",
    "kggppppppnbbbbnnnnbbbbbnpppppGGk",
    "kggppppppnnbbbbbbbbbbbbbnppppGGk",
    "kggpppppppnnbbbbbbbnbbbbbnpppGGk",
    ".kGGpppppppnnnnnnnnpnbbbbbnpGGk.",
    ".kGGpppppppppppppppppnnnnnnpGGk.",
    ".kGGGmmmmmmmmmmmmmmmmmmmmmmGGGk.",
    "..kGGvvvvvvvvvvvvvvvvvvvvvvGGk..",
    "...kGGvvvvvvvvvvvvvvvvvvvvGGk...",
    "...kGGGmmmmmmmmmmmmmmmmmmGGGk...",
    "....kGGGmmmmmmmmmmmmmmmmGGGk....",
    ".....kGGGGvvvvvvvvvvvvGGGGk.....",
    "......kkGGGGvvvvvvvvGGGGkk......",
    "........kGGGGGGGGGGGGGGk........",
    ".........kkkGGGGGGGGkkk.........",
    "............kkkkkkkk............",
};

// Every row as long as the drawing is high, every pixel one of the inks.
constexpr bool WellDrawn(std::span<const std::string_view> rows) {
    for (const std::string_view row : rows) {
        // Drawings must be square: Paint reserves rows² × 4 bytes, and callers expect size × size
        // pixels.
        if (row.size() != rows.size()) return false;
        for (const char key : row) {
            bool known = false;
            // A plain scan of the twelve inks, which a constexpr function can run at compile time.
            for (const Ink& ink : kInks) known = known || ink.key == key;
            if (!known) return false;
        }
    }
    return true;
}
// A short row or a stray letter stops the build instead of giving an icon of the wrong size or
// colour.
static_assert(WellDrawn(kIcon16) && WellDrawn(kIcon24) && WellDrawn(kIcon32));

// Finds a letter's ink by linear search. The transparent first ink is returned for an unknown
// letter, which the static_assert keeps out of the drawings.
const Ink& InkOf(char key) {
    for (const Ink& ink : kInks) {
        if (ink.key == key) return ink;
    }
    return kInks.front();
}

// Four bytes per letter, in drawing order. The 16-pixel drawing gives 16·16·4 = 1024 bytes.
std::vector<std::uint8_t> Paint(std::span<const std::string_view> rows) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(rows.size() * rows.size() * 4);
    for (const std::string_view row : rows) {
        for (const char key : row) {
            const Ink& ink = InkOf(key);
            pixels.insert(pixels.end(), {ink.red, ink.green, ink.blue, ink.alpha});
        }
    }
    return pixels;
}

}  // namespace

// Only the three drawn sizes match; any other size gets an empty vector.
std::vector<std::uint8_t> HandPixelledIcon(int size) {
    if (size == 16) return Paint(kIcon16);
    if (size == 24) return Paint(kIcon24);
    if (size == 32) return Paint(kIcon32);
    return {};
}

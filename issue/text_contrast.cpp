/*
 * Gathers every palette entry that text is drawn in (the fixed button and menu inks, the console
 * ink, and the colour code of each page line that is not blank, mapped through GridInk) and
 * measures each against entry 0 of the menu palette. Separately, it checks the lit button ink
 * against the unlit one. TextColours keys the entries in a map, so each entry is judged once,
 * keeping the first thing drawn in it and a count of the rest for the message. Problems come out
 * sorted by entry.
 */
#include "issue/text_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "app/furniture.h"
#include "app/layout.h"
#include "dos/console.h"
#include "lib/png/colour_depth.h"

namespace {

// Every menu and page is drawn on a cleared screen.
constexpr int kBackground = 0;

// The palette entry that grid text of a colour code draws in.
int GridInk(int code) { return code * code & 0xFF; }

// What draws text in one entry: the first thing found, and how many more.
struct TextInEntry {
    std::string first;
    int more = 0;
};

void Add(std::map<int, TextInEntry>& uses, int entry, std::string what) {
    // try_emplace moves `what` in only when the entry is new; a later use of the same entry just
    // counts, so the message names one example and then "and N more".
    auto [at, added] = uses.try_emplace(entry, TextInEntry{std::move(what)});
    if (!added) ++at->second.more;
}

std::map<int, TextInEntry> TextColours(const IssueTexts& texts) {
    std::map<int, TextInEntry> uses;
    // The fixed inks go in before the page lines, so an entry shared with a page line is described
    // by the button or menu text.
    Add(uses, GridInk(ButtonColour), "the NEXT, EXIT and MENU buttons");
    Add(uses, GridInk(LitColour), "a button under the pointer");
    Add(uses, GridInk(kIssueDateSlot.colour), "the main menu's date");
    Add(uses, GridInk(kCreditLineSlot.colour), "the main menu's credit line");
    Add(uses, GridInk(kSubtitleSlot.colour), "the main menu's " + std::string(kSubtitle));
    Add(uses, kConsoleInk, "console text");
    for (const IssueSequence& sequence : texts.sequences) {
        // screen counts from 0 here, but the message counts from 1: the first screen reads "screen
        // 1".
        for (std::size_t screen = 0; screen < sequence.screens.size(); ++screen) {
            for (const IssueLine& line : sequence.screens[screen].lines) {
                // Code 0 draws nothing, and neither do spaces.
                if (line.colour == 0 || line.text.find_first_not_of(' ') == std::string::npos) continue;
                Add(uses, GridInk(line.colour),
                    "colour code " + std::to_string(line.colour) + " on screen " + std::to_string(screen + 1) +
                        " of " + sequence.name);
            }
        }
    }
    return uses;
}

// Each entry takes three bytes, red, green and blue, so entry 25 starts at byte 75.
const std::uint8_t* Colour(std::span<const std::uint8_t> palette, int entry) { return &palette[3 * entry]; }

// "entry 25 (11 1 11)", the components as the palette file writes them.
std::string EntryText(std::span<const std::uint8_t> palette, int entry) {
    const std::uint8_t* rgb = Colour(palette, entry);
    return "entry " + std::to_string(entry) + " (" + std::to_string(rgb[0]) + " " + std::to_string(rgb[1]) + " " +
           std::to_string(rgb[2]) + ")";
}

// Rounded down, so that a ratio just short of the rule never reads as it.
std::string RatioText(double ratio) {
    char text[16];
    // Flooring to tenths turns 4.49 into 44.9, then 44, then "4.4:1", so a failing ratio never
    // prints as "4.5:1".
    std::snprintf(text, sizeof text, "%.1f:1", std::floor(ratio * 10) / 10);
    return text;
}

}  // namespace

// Each component is widened from 6 to 8 bits, linearised with the sRGB curve and weighted into a
// luminance. The lighter luminance goes over the darker, each plus 0.05, so the order of a and b
// does not matter: luminances 1 and 0 give 1.05 / 0.05 = 21.
double ContrastRatio(const std::uint8_t* a, const std::uint8_t* b) {
    const auto luminance = [](const std::uint8_t* rgb) {
        constexpr double kWeights[3] = {0.2126, 0.7152, 0.0722};
        double sum = 0;
        for (int i = 0; i < 3; ++i) {
            const double v = EightBitFromSixBit(rgb[i]) / 255.0;
            sum += kWeights[i] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return sum;
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<ContrastProblem> TextContrastProblems(std::span<const std::uint8_t> menuPalette,
                                                  const IssueTexts& texts) {
    std::vector<ContrastProblem> problems;
    const std::uint8_t* background = Colour(menuPalette, kBackground);
    // The map runs in ascending entry order, each entry once.
    for (const auto& [entry, drawn] : TextColours(texts)) {
        const double ratio = ContrastRatio(Colour(menuPalette, entry), background);
        // A ratio of exactly 4.5 passes.
        if (ratio >= kTextContrast) continue;
        problems.push_back(
            {entry, EntryText(menuPalette, entry) + " is text on " + EntryText(menuPalette, kBackground) +
                        ", the background of every menu and page, at a contrast of " + RatioText(ratio) +
                        "; text needs " + RatioText(kTextContrast) +
                        " to be read: make one lighter or the other darker (text in it: " + drawn.first +
                        (drawn.more > 0 ? " and " + std::to_string(drawn.more) + " more" : "") + ")"});
    }
    // This check sets the two button inks against each other, not against the background, and
    // files the problem under the lit entry.
    const int lit = GridInk(LitColour), unlit = GridInk(ButtonColour);
    if (const double ratio = ContrastRatio(Colour(menuPalette, lit), Colour(menuPalette, unlit));
        ratio < kButtonContrast) {
        problems.push_back({lit, EntryText(menuPalette, lit) + ", a button under the pointer, stands out from " +
                                     EntryText(menuPalette, unlit) + ", the buttons' own colour, at " +
                                     RatioText(ratio) + "; it needs " + RatioText(kButtonContrast) +
                                     " to show where the pointer is: make one lighter or the other darker"});
    }
    // On a shared entry, stable_sort keeps the text problem ahead of the button problem pushed
    // after it.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const ContrastProblem& a, const ContrastProblem& b) { return a.entry < b.entry; });
    return problems;
}

// Text that an issue's palette would make unreadable: every entry of the
// menu palette that the menus and pages draw text in, against what it is
// drawn on (entry 0, the colour of every cleared pixel), by the contrast
// ratio of the web's accessibility guidelines. The folder check and the
// built-in issue's tests hold issues to this one rule.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/issue_content.h"

// Text must reach this ratio on its background to be read.
inline constexpr double kTextContrast = 4.5;
// A lit button must stand out from an unlit one by this ratio.
inline constexpr double kButtonContrast = 3.0;

// The contrast ratio of two colours of 6-bit components (red, green, blue),
// from 1 (the same colour) to 21 (black and white).
double ContrastRatio(const std::uint8_t* a, const std::uint8_t* b);

struct ContrastProblem {
    int entry;            // the menu palette's entry that falls short
    std::string message;  // how far, what draws in it, and the fix
};

// The entries that the issue's text draws in (its page lines and main
// menu texts, the buttons, console text) and that fall short, by entry.
std::vector<ContrastProblem> TextContrastProblems(std::span<const std::uint8_t> menuPalette,
                                                  const IssueTexts& texts);

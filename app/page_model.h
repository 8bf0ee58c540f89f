// The content model of page sequences: screens of grid-font lines under a
// page header, each ended by a wait on the NEXT, MENU or EXIT button.
#pragma once

#include <span>
#include <string_view>

enum class ScreenEnding { NextWait, NextMenuWait, ExitWait };

struct PageLine {
    int row;     // 1..20
    int column;  // 1..40
    int colour;  // colour code for DrawGridText
    std::string_view text;
};

struct PageScreen {
    std::string_view title;
    int titleX;
    std::span<const PageLine> lines;
    ScreenEnding ending;
};

struct PageSequence {
    std::string_view name;
    std::span<const PageScreen> screens;
};

// A page file as the editor wrote it: the parsed sequence, or the main
// menu's texts, with the source line of every element, so that each problem
// can point at its line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/page_model.h"

struct PageProblem {
    std::string file;  // empty for problems of the whole set of files
    int line = 0;
    std::string message;
};

struct SourceLine {
    int sourceLine = 0;
    int row = 0;
    int column = 0;
    int colour = 0;
    std::string text;
};

struct SourceScreen {
    int sourceLine = 0;  // the `screen` line
    std::vector<SourceLine> lines;
    std::optional<ScreenEnding> ending;  // none when `end` is missing or broken
    int endLine = 0;
};

struct SourceSequence {
    std::string file;
    int sourceLine = 0;  // the `sequence` line
    std::string name;
    std::optional<PageMenu> menu;
    int menuLine = 0;
    std::optional<int> titleX;
    std::string title;
    int titleLine = 0;
    std::vector<SourceScreen> screens;
};

// One of the main menu's texts; sourceLine is 0 when the file lacks it.
struct SourceMenuText {
    int sourceLine = 0;
    std::string text;
};

struct SourceMainMenu {
    std::string file;
    int sourceLine = 0;  // the `main-menu` line
    SourceMenuText date;
    SourceMenuText credit;
};

// "FILE:LINE: message", or the bare message for a problem without a file.
std::string FormatProblem(const PageProblem& problem);

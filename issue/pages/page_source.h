// A page file as the editor wrote it: the parsed sequence, the main menu's
// texts or the catalogue of menus, with the source line of every element,
// so that each problem can point at its line.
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
    std::string menu;  // the name of the catalogue's menu that opens it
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

// An item of a catalogue menu: its label's place, its hit rectangle and
// the menu or sequence it opens.
struct SourceItem {
    int sourceLine = 0;
    int x = 0, y = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string opens;
    std::string label;
};

struct SourceMenu {
    int sourceLine = 0;  // the `menu` line
    std::string name;
    // How every screen but the last of the menu's sequences ends; with
    // ExitWait the menu's sequences have one screen.
    ScreenEnding paging = ScreenEnding::ExitWait;
    int titleX = 0;
    std::string title;
    std::vector<SourceItem> items;
};

struct SourceCatalogue {
    std::string file;
    int sourceLine = 0;  // the `catalogue` line
    std::vector<SourceMenu> menus;
};

// "FILE:LINE: message", or the bare message for a problem without a file.
std::string FormatProblem(const PageProblem& problem);

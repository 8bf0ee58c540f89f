// An issue's content held at run time, for an issue other than the built-in
// one: its menus, page sequences and main menu texts (what the page compiler
// turns into the built-in ones) and its artwork (what the asset converter
// turns into the built-in resources). The program reads both through the
// names it always reads (app/catalogue.h, app/main_menu_texts.h,
// assets/resources.h); UseIssue points them at a loaded issue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/catalogue.h"

struct IssueLine {
    int row, column, colour;
    std::string text;
};

struct IssueScreen {
    std::vector<IssueLine> lines;
    ScreenEnding ending;
};

struct IssueSequence {
    std::string name;
    std::string title;
    int titleX;
    std::vector<IssueScreen> screens;
};

struct IssueItem {
    std::string label;
    int x, y;
    HitRect rect;
    std::string opens;  // the name of a sub-menu or of a sequence
};

struct IssueMenu {
    std::string name;
    std::string title;
    int titleX;
    std::vector<IssueItem> items;
};

// Checked content: every item opens a sub-menu or a sequence held here.
struct IssueTexts {
    IssueMenu mainMenu;
    std::vector<IssueMenu> subMenus;
    std::vector<IssueSequence> sequences;  // in the catalogue's order
    std::string date;
    std::string credit;
};

// The resources' bytes, in the built-in resources' formats.
struct IssueArt {
    std::vector<std::uint8_t> titlePicture, titlePalette, menuPalette, largeFont, menuFont;
};

// The content and the program's views of it, which point into it: it is
// neither copied nor moved.
class LoadedIssue {
public:
    LoadedIssue(IssueTexts texts, IssueArt art);
    LoadedIssue(const LoadedIssue&) = delete;
    LoadedIssue& operator=(const LoadedIssue&) = delete;

private:
    friend void UseIssue(const LoadedIssue& issue);

    const IssueTexts texts_;
    const IssueArt art_;
    std::vector<std::vector<PageLine>> lines_;      // a vector a screen
    std::vector<std::vector<PageScreen>> screens_;  // a vector a sequence
    std::vector<PageSequence> sequences_;
    std::vector<std::vector<MenuItem>> items_;  // a vector a menu, the main menu's last
    std::vector<Menu> subMenus_;
    Menu mainMenu_{};
};

// From now on the program shows the issue, which must outlive its use.
void UseIssue(const LoadedIssue& issue);
// From now on the program shows the built-in issue again.
void UseBuiltInIssue();

// The built-in issue's content, whatever issue is in use: where a changed
// copy starts.
IssueTexts BuiltInIssueTexts();
IssueArt BuiltInIssueArt();

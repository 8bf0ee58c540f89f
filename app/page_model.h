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

// The menu a sequence belongs to decides how its screens end and what it
// resets before it returns.
enum class PageMenu { Main, Infos, Distro, Releases };

struct PageSequence {
    std::string_view name;
    PageMenu menu;
    std::span<const PageScreen> screens;
};

// The sequences, generated from the page texts in app/pages/.
extern const PageSequence MembersPages, ContactPages, LegalPages, FansClubPage;
extern const PageSequence BbsPages, FtpPages, SdcPage;
extern const PageSequence ProgramsPage, Tracks1994Pages, Tracks1995Pages, NewReleasesPage;
extern const PageSequence GreetingsPage;

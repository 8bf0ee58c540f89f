// Page files for the page compiler's tests: a sequence's head, a small
// catalogue and pieces of one, and each file's problems as an editor reads
// them when the file is checked on its own against that catalogue.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "assets/resources.h"
#include "issue/pages/page_compiler.h"

inline const std::string kHead =
    "sequence MembersPages\n"
    "menu infos\n"
    "title 95 |MEMBERS :\n";

// A small catalogue: one sequence for each way of paging.
inline const std::string kMenus =
    "catalogue\n"
    "menu main exit 60 |QUARNEL TEAM\n"
    "item 5 70 12 71 262 80 infos |INFOS\n"
    "item 5 90 12 91 358 100 releases |RELEASES\n"
    "item 5 110 12 111 166 120 GreetingsPage |GREETINGS\n"
    "menu infos next 100 |INFOS :\n"
    "item 5 70 12 71 262 80 MembersPages |MEMBERS\n"
    "menu releases next-menu 90 |RELEASES :\n"
    "item 5 70 12 71 262 80 ProgramsPage |PROGRAMS\n";
inline const PageFile kCatalogue{"catalogue.txt", kMenus};

// The built-in fonts, which these files are checked against.
inline PageFonts BuiltInFonts() { return PageFontsOf(LargeFont, MenuFont); }

inline std::vector<std::string> ProblemsOf(const std::string& text) {
    std::vector<std::string> messages;
    for (const PageProblem& problem : CheckPageFile({"p.txt", text}, kCatalogue, BuiltInFonts())) {
        messages.push_back(FormatProblem(problem));
    }
    return messages;
}

// Catalogue pieces: the main menu with one item on line 3, and an item
// opening MembersPages (its label follows).
inline const std::string kMain =
    "catalogue\nmenu main exit 60 |QUARNEL TEAM\n"
    "item 5 70 12 71 262 80 GreetingsPage |GREETINGS\n";
inline const std::string kItem = "item 5 90 12 91 358 100 MembersPages ";

struct Refusal {
    const char* what;
    std::string text;
    std::vector<std::string> expected;
};

inline void ExpectRefused(std::span<const Refusal> refusals) {
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        EXPECT_EQ(ProblemsOf(refusal.text), refusal.expected);
    }
}

struct Acceptance {
    const char* what;
    std::string text;
};

inline void ExpectAccepted(std::span<const Acceptance> acceptances) {
    for (const Acceptance& acceptance : acceptances) {
        SCOPED_TRACE(acceptance.what);
        EXPECT_EQ(ProblemsOf(acceptance.text), std::vector<std::string>{});
    }
}

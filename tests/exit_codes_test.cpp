// How a whole run ends: every way out of the magazine, each with the exit
// code and the console text it leaves.
#include <gtest/gtest.h>

#include <string>

#include "tests/test_support.h"

namespace {

struct ExitCase {
    const char* name;
    std::string script;
    bool mousePresent;
    int exitCode;
    std::string console;
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

// The title is dismissed with Enter, which the main menu's first pass reads
// and ignores.
const ExitCase kExitCases[] = {
    {"EscapeInTheMainMenu", "key Enter\nkey Esc\n", true, 0, ""},
    {"EscapeInTheMainMenuBackFromASubMenu",
     "key Enter\nclick 100 115  # INFOS\nclick 10 20  # EXIT\nkey Esc\n", true, 0, ""},
    {"ExitInTheMainMenu", "key Enter\nclick 10 20\n", true, 0, ""},
    {"BreakInAPage", "key Enter\nclick 100 115  # INFOS\nclick 100 75  # MEMBERS\nbreak\n", true, 255,
     "Break\n^C\n"},
    {"NoMouse", "", false, 1, "This Program Requires A Mouse !!!"},
};

class ExitCodeTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitCodeTest, EndsWithItsCodeAndConsoleText) {
    const ExitCase& c = GetParam();
    const ReplayResult result = RunMagazine(c.script, c.mousePresent);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.console, c.console);
}

INSTANTIATE_TEST_SUITE_P(Runs, ExitCodeTest, ::testing::ValuesIn(kExitCases));

}  // namespace

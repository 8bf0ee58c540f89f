// The desktop edition's exit codes are listed once (exit_codes.h); --help
// prints that table and the manual page must say the same.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backends/host/command_line.h"
#include "backends/host/exit_codes.h"

namespace {

// "CODE Meaning." for each entry of the manual page's EXIT STATUS section.
std::vector<std::string> ManualPageExitCodes() {
    // Reads the page template from the source tree at the path fixed by NEWSMAG_SOURCE_DIR; if it
    // cannot be opened, nothing is read and the empty result fails the comparison.
    std::ifstream page(NEWSMAG_SOURCE_DIR "/packaging/newsmag.6.in");
    std::vector<std::string> entries;
    std::string line;
    bool inSection = false;
    while (std::getline(page, line)) {
        if (line.starts_with(".SH")) {
            // Every heading resets the flag, so only lines under EXIT STATUS are taken and the
            // next heading ends them.
            inSection = line == ".SH \"EXIT STATUS\"";
        } else if (inSection && line.starts_with(".B ")) {
            entries.push_back(line.substr(3));
        } else if (inSection && !entries.empty() && !line.starts_with(".")) {
            // Text lines join the latest entry with one space, so ".B 2" and the line after it
            // become "2 " plus that line.
            entries.back() += " " + line;
        }
    }
    return entries;
}

TEST(DesktopExitCodes, TheManualPageListsTheTable) {
    std::vector<std::string> expected;
    for (const ExitCodeMeaning& entry : kExitCodes) {
        std::string meaning(entry.meaning);
        // Only the first letter is raised; code 2's "a mistake on the command line" becomes "2 A
        // mistake on the command line.".
        meaning[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(meaning[0])));
        expected.push_back(std::to_string(entry.code) + " " + meaning + ".");
    }
    EXPECT_EQ(ManualPageExitCodes(), expected);
}

TEST(DesktopExitCodes, HelpEndsWithTheTable) {
    const std::string help = HelpText();
    EXPECT_NE(help.find("Exit status:\n"
                        "  0    the reader left the main menu or closed the window\n"
                        "  2    a mistake on the command line\n"
                        "  3    no window could be opened\n"
                        "  4    the display was lost while it ran\n"
                        "  5    an issue folder was faulty or could not be written\n"
                        "  203  out of memory for a font\n"
                        "  255  ended by Ctrl+Break (or Ctrl+C in the terminal)\n"),
              std::string::npos)
        << help;
}

}  // namespace

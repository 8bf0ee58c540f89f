/*
 * Checks the desktop command-line parser: a table of argument lists, each with the action it
 * should yield (run, help, version, write-issue or error) and then either the options a run gets
 * or the exact error message. Small helpers build option sets that differ from the defaults in one
 * group of fields only, so each case names just what it changes. Loops then check that every
 * malformed volume or window size gets one fixed message, and that the help text names every
 * option and key it should.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "backends/host/command_line.h"

namespace {

using Action = CommandLine::Action;

// One case: the arguments, the action expected, and the options (for a run) or the message (for an
// error).
struct ParseCase {
    std::vector<std::string_view> args;
    Action action;
    // For kRun: the options that result; for kError: the message.
    DesktopOptions options;
    std::string error;
};

// Names the case by its arguments, which keeps the test's name short.
void PrintTo(const ParseCase& c, std::ostream* out) {
    // gtest's parameter printer finds this overload by argument-dependent lookup; an empty list
    // would otherwise print nothing at all.
    if (c.args.empty()) *out << "no arguments";
    const char* separator = "";
    for (std::string_view arg : c.args) {
        *out << separator << arg;
        separator = " ";
    }
}

class ParseCommandLineTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineTest, GivesTheActionOptionsOrMessage) {
    const ParseCase& c = GetParam();
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.error, c.error);
    // Options are compared only for a run; for help, version, write-issue or an error the
    // kDefaults in the table is never checked.
    if (c.action != Action::kRun) return;
    // Each field is compared on its own, so a failure names the field that differs.
    EXPECT_EQ(line.options.fullscreen, c.options.fullscreen);
    EXPECT_EQ(line.options.windowWidth, c.options.windowWidth);
    EXPECT_EQ(line.options.windowHeight, c.options.windowHeight);
    EXPECT_EQ(line.options.scaling, c.options.scaling);
    EXPECT_EQ(line.options.screenshotDir, c.options.screenshotDir);
    EXPECT_EQ(line.options.issueFolder, c.options.issueFolder);
    EXPECT_EQ(line.options.watch, c.options.watch);
    EXPECT_EQ(line.options.startPlace, c.options.startPlace);
    EXPECT_EQ(line.options.sound.on, c.options.sound.on);
    EXPECT_EQ(line.options.sound.volume, c.options.sound.volume);
}

// Sets the display fields only; issue, start place and sound keep their defaults.
DesktopOptions Options(bool fullscreen, int width, int height, ScalingMode scaling, std::string dir) {
    DesktopOptions options;
    options.fullscreen = fullscreen;
    options.windowWidth = width;
    options.windowHeight = height;
    options.scaling = scaling;
    options.screenshotDir = std::move(dir);
    return options;
}

DesktopOptions Issue(std::string folder, bool watch) {
    DesktopOptions options;
    options.issueFolder = std::move(folder);
    options.watch = watch;
    return options;
}

DesktopOptions Start(std::string place) {
    DesktopOptions options;
    options.startPlace = std::move(place);
    return options;
}

DesktopOptions Sound(bool on, int volume) {
    DesktopOptions options;
    // Braced in field order: whether music is on, then the volume.
    options.sound = {on, volume};
    return options;
}

// The parse of no arguments must equal these defaults. The cases show them as sharp-linear
// scaling, a 0x0 window and sound on at volume 100.
const DesktopOptions kDefaults;
constexpr ScalingMode kSharp = ScalingMode::kSharpLinear;

// The rows fix the order rules. A later option overrides an earlier one (800x600 wins), and "--"
// ends the options, so anything after it is refused as an argument. Parsing stops at whichever
// comes first, help or an error: "--fullscreen -h --bogus" gives help, while "--bogus --help"
// gives the error. --watch is accepted only together with --issue, in either order.
INSTANTIATE_TEST_SUITE_P(Cases, ParseCommandLineTest, testing::Values(
    // Running, with and without options, values separate or after '='.
    ParseCase{{}, Action::kRun, kDefaults, ""},
    ParseCase{{"--fullscreen"}, Action::kRun, Options(true, 0, 0, kSharp, ""), ""},
    ParseCase{{"--window", "1280x960"}, Action::kRun, Options(false, 1280, 960, kSharp, ""), ""},
    ParseCase{{"--window", "8192x8192"}, Action::kRun, Options(false, 8192, 8192, kSharp, ""), ""},
    ParseCase{{"--window=640x480", "--window", "800x600"}, Action::kRun,
              Options(false, 800, 600, kSharp, ""), ""},
    ParseCase{{"--scaling", "nearest"}, Action::kRun, Options(false, 0, 0, ScalingMode::kNearest, ""), ""},
    ParseCase{{"--scaling=integer", "--fullscreen", "--screenshot-dir", "/tmp/shots"}, Action::kRun,
              Options(true, 0, 0, ScalingMode::kInteger, "/tmp/shots"), ""},
    ParseCase{{"--scaling=sharp-linear", "--"}, Action::kRun, kDefaults, ""},
    ParseCase{{"--issue", "next"}, Action::kRun, Issue("next", false), ""},
    ParseCase{{"--no-music"}, Action::kRun, Sound(false, 100), ""},
    ParseCase{{"--volume", "0"}, Action::kRun, Sound(true, 0), ""},
    ParseCase{{"--volume=55", "--no-music"}, Action::kRun, Sound(false, 55), ""},
    ParseCase{{"--volume", "100"}, Action::kRun, Sound(true, 100), ""},
    // --help and --version, whatever follows them.
    ParseCase{{"--help"}, Action::kHelp, kDefaults, ""},
    ParseCase{{"-h"}, Action::kHelp, kDefaults, ""},
    ParseCase{{"--fullscreen", "-h", "--bogus"}, Action::kHelp, kDefaults, ""},
    ParseCase{{"--fullscreen", "--help", "--bogus"}, Action::kHelp, kDefaults, ""},
    ParseCase{{"--version"}, Action::kVersion, kDefaults, ""},
    ParseCase{{"--watch", "--issue", "next"}, Action::kRun, Issue("next", true), ""},
    ParseCase{{"--watch"}, Action::kError, kDefaults, "option '--watch' needs '--issue DIR', the folder to watch"},
    ParseCase{{"--issue="}, Action::kError, kDefaults, "invalid argument '' for '--issue' (expected a folder)"},
    ParseCase{{"--start", "#/infos/members/2"}, Action::kRun, Start("#/infos/members/2"), ""},
    ParseCase{{"--start=infos"}, Action::kRun, Start("infos"), ""},
    ParseCase{{"--start="}, Action::kError, kDefaults,
              "invalid argument '' for '--start' (expected a place, such as #/infos/members/2)"},
    // --write-issue, unless --help or a mistake comes with it.
    ParseCase{{"--write-issue", "next"}, Action::kWriteIssue, kDefaults, ""},
    ParseCase{{"--write-issue=next", "--help"}, Action::kHelp, kDefaults, ""},
    ParseCase{{"--write-issue", "next", "--bogus"}, Action::kError, kDefaults, "unrecognized option '--bogus'"},
    ParseCase{{"--write-issue="}, Action::kError, kDefaults,
              "invalid argument '' for '--write-issue' (expected a folder)"},
    // Mistakes, each named in one line.
    ParseCase{{"--bogus"}, Action::kError, kDefaults, "unrecognized option '--bogus'"},
    ParseCase{{"--full"}, Action::kError, kDefaults, "unrecognized option '--full'"},
    ParseCase{{"-f"}, Action::kError, kDefaults, "invalid option '-f'"},
    ParseCase{{"story.txt"}, Action::kError, kDefaults, "unexpected argument 'story.txt'"},
    ParseCase{{"--", "--help"}, Action::kError, kDefaults, "unexpected argument '--help'"},
    ParseCase{{"--bogus", "--help"}, Action::kError, kDefaults, "unrecognized option '--bogus'"},
    ParseCase{{"--window"}, Action::kError, kDefaults, "option '--window' requires an argument"},
    ParseCase{{"--fullscreen=yes"}, Action::kError, kDefaults, "option '--fullscreen' doesn't allow an argument"},
    ParseCase{{"--scaling", "smooth"}, Action::kError, kDefaults,
              "invalid argument 'smooth' for '--scaling' (expected sharp-linear, nearest or integer)"},
    ParseCase{{"--screenshot-dir="}, Action::kError, kDefaults,
              "invalid argument '' for '--screenshot-dir' (expected a folder)"},
    // Arguments are shown with their control bytes escaped: a message never
    // steers the terminal.
    ParseCase{{"\x1b]0;x\x07"}, Action::kError, kDefaults, "unexpected argument '\\x1b]0;x\\x07'"},
    ParseCase{{"--\x1b[2J"}, Action::kError, kDefaults, "unrecognized option '--\\x1b[2J'"},
    ParseCase{{"-\r"}, Action::kError, kDefaults, "invalid option '-\\r'"},
    ParseCase{{"--scaling", "near\x1b[8m"}, Action::kError, kDefaults,
              "invalid argument 'near\\x1b[8m' for '--scaling' (expected sharp-linear, nearest or integer)"}));

// Every volume outside 0..100 or not a plain number is refused alike.
TEST(ParseCommandLine, RefusesBadVolumes) {
    // Refuses signs, suffixes, spaces, exponents and even "0100", whose value would be in range;
    // the message quotes the raw text each time.
    for (std::string_view volume : {"101", "-1", "+5", "", "50%", "1e2", "0100", " 5", "loud"}) {
        const std::vector<std::string_view> args{"--volume", volume};
        const CommandLine line = ParseCommandLine(args);
        EXPECT_EQ(line.action, Action::kError) << volume;
        EXPECT_EQ(line.error, "invalid argument '" + std::string(volume) +
                                  "' for '--volume' (expected a whole number from 0 to 100)");
    }
}

// Every malformed size is refused with the same message.
TEST(ParseCommandLine, RefusesMalformedWindowSizes) {
    // Refuses a missing side, an upper-case X, a third part, a sign, a zero side, a side over
    // 8192, a number too long for any integer and a leading space, all with the same message.
    for (std::string_view size : {"1280", "1280x", "x960", "1280X960", "1280x960x2", "-1280x960",
                                  "+1280x960", "0x960", "1280x0", "8193x960", "1280x8193", "16384x16384", "99999999999x960", " 1280x960"}) {
        const std::vector<std::string_view> args{"--window", size};
        const CommandLine line = ParseCommandLine(args);
        EXPECT_EQ(line.action, Action::kError) << size;
        EXPECT_EQ(line.error, "invalid argument '" + std::string(size) +
                                  "' for '--window' (expected WIDTHxHEIGHT such as 1280x960, each 1 to 8192)");
    }
}

TEST(ParseCommandLine, HelpNamesEveryOptionAndTheScreenshotKeys) {
    const std::string help = HelpText();
    for (std::string_view word : {"--fullscreen", "--window", "--scaling", "--screenshot-dir", "--help",
                                  "--version", "sharp-linear", "nearest", "integer", "F12", "Ctrl+F5",
                                  "Ctrl+Break", "255", "--no-music", "--volume", "--start", "F9", "F10"}) {
        // find is a plain substring search, so a word also counts when it appears inside a longer
        // one.
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

}  // namespace

/*
 * Parses newsmag's arguments into an action and desktop options, then acts on them. Each option is
 * a row of a table: long and short name, whether it takes a value, and a function that applies it
 * to the CommandLine. Parsing walks the arguments and looks each one up. It stops at the first
 * error, or once help or version is chosen. HandleCommandLine checks a chosen screenshot folder,
 * writes the built-in issue, prints help or version, or reports the error. It returns -1 only when
 * the program should go on to run.
 */
#include "backends/host/command_line.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "backends/host/screenshot.h"
#include "issue/editor_guides.h"
#include "issue/write_issue.h"
#include "lib/cli/help_version.h"
#include "lib/cli/quoted_text.h"
#include "lib/files/standard_output.h"

namespace {

// Applies an option's value; returns what is wrong with it, or nothing.
using Apply = std::string (*)(std::string_view value, CommandLine& line);

// One row of the options table; apply receives an empty value for options that take none.
struct Option {
    std::string_view name;
    std::string_view shortName;  // empty when it has none
    bool takesValue;
    Apply apply;
};

// An argument as a message shows it: quoted, control bytes escaped.
std::string Shown(std::string_view arg) { return QuotedText(arg); }

std::string Invalid(std::string_view value, std::string_view option, std::string_view expected) {
    // The message quotes the value through Shown and ends with what was expected, for example
    // "(expected a folder)".
    return "invalid argument " + Shown(value) + " for '" + std::string(option) + "' (" + std::string(expected) + ")";
}

bool ParseSide(std::string_view text, int& side) {
    const DecimalNumber number = ParseNumber(text, kWindowSideRule);
    // side is written even when the number is invalid; callers use it only when true comes back.
    side = static_cast<int>(number.value);
    return number.Valid();
}

std::string ApplyWindow(std::string_view value, CommandLine& line) {
    // Splits at the first 'x': "1280x960" gives 1280 and 960; without an 'x' the value is refused
    // before any number is read.
    const std::size_t by = value.find('x');
    int width = 0;
    int height = 0;
    if (by == std::string_view::npos || !ParseSide(value.substr(0, by), width) ||
        !ParseSide(value.substr(by + 1), height)) {
        return Invalid(value, "--window",
                       "expected WIDTHxHEIGHT such as 1280x960, each 1 to " + std::to_string(kLargestWindowSide));
    }
    line.options.windowWidth = width;
    line.options.windowHeight = height;
    return {};
}

std::string ApplyScaling(std::string_view value, CommandLine& line) {
    const std::optional<ScalingMode> mode = ScalingModeNamed(value);
    if (!mode) return Invalid(value, "--scaling", "expected sharp-linear, nearest or integer");
    line.options.scaling = *mode;
    return {};
}

std::string ApplyScreenshotDir(std::string_view value, CommandLine& line) {
    // An empty value, as from --screenshot-dir=, is refused; HandleCommandLine treats an empty
    // folder as none chosen.
    if (value.empty()) return Invalid(value, "--screenshot-dir", "expected a folder");
    line.options.screenshotDir = value;
    return {};
}

std::string ApplyIssue(std::string_view value, CommandLine& line) {
    if (value.empty()) return Invalid(value, "--issue", "expected a folder");
    line.options.issueFolder = value;
    return {};
}

std::string ApplyStart(std::string_view value, CommandLine& line) {
    if (value.empty()) return Invalid(value, "--start", "expected a place, such as #/infos/members/2");
    line.options.startPlace = value;
    return {};
}

std::string ApplyWriteIssue(std::string_view value, CommandLine& line) {
    if (value.empty()) return Invalid(value, "--write-issue", "expected a folder");
    // Only the action changes here, and parsing() still holds for kWriteIssue, so later options
    // are read and a later --help wins.
    line.action = CommandLine::Action::kWriteIssue;
    line.issueFolder = value;
    return {};
}

std::string ApplyVolume(std::string_view value, CommandLine& line) {
    const DecimalNumber volume = ParseNumber(value, kVolumeRule);
    if (!volume.Valid()) return Invalid(value, "--volume", "expected a whole number from 0 to 100");
    line.options.sound.volume = static_cast<int>(volume.value);
    return {};
}

// Captureless lambdas convert to the Apply pointer type, which keeps the table constexpr; the size
// 12 must equal the number of rows.
constexpr std::array<Option, 12> kOptions{{
    {"--help", "-h", false, [](std::string_view, CommandLine& line) {
         line.action = CommandLine::Action::kHelp;
         return std::string();
     }},
    {"--version", "", false, [](std::string_view, CommandLine& line) {
         line.action = CommandLine::Action::kVersion;
         return std::string();
     }},
    {"--fullscreen", "", false, [](std::string_view, CommandLine& line) {
         line.options.fullscreen = true;
         return std::string();
     }},
    {"--window", "", true, ApplyWindow},
    {"--scaling", "", true, ApplyScaling},
    {"--screenshot-dir", "", true, ApplyScreenshotDir},
    {"--issue", "", true, ApplyIssue},
    {"--watch", "", false, [](std::string_view, CommandLine& line) {
         line.options.watch = true;
         return std::string();
     }},
    {"--start", "", true, ApplyStart},
    {"--write-issue", "", true, ApplyWriteIssue},
    {"--no-music", "", false, [](std::string_view, CommandLine& line) {
         line.options.sound.on = false;
         return std::string();
     }},
    {"--volume", "", true, ApplyVolume},
}};

int WriteBuiltInIssue(const std::string& folder) {
    if (const std::string problem = WriteIssueFolder(folder, BuiltInIssueFiles); !problem.empty()) {
        std::fprintf(stderr, "newsmag: %s\n", problem.c_str());
        return kIssueFolderExitCode;
    }
    // The confirmation goes to standard output through PrintOrFail, whose result becomes the exit
    // status.
    return PrintOrFail("newsmag", "newsmag: the built-in issue is in " + folder + "\n");
}

const Option* FindOption(std::string_view name) {
    for (const Option& option : kOptions) {
        // An empty short name is skipped so that it can never match.
        if (option.name == name || (!option.shortName.empty() && option.shortName == name)) return &option;
    }
    return nullptr;
}

CommandLine Failure(std::string error) {
    CommandLine line;
    line.action = CommandLine::Action::kError;
    line.error = std::move(error);
    return line;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> args) {
    CommandLine line;
    // --help and --version win over everything after them, as in GNU tools;
    // a mistake before them still counts.
    bool optionsEnded = false;
    // Parsing goes on while the action is kRun or kWriteIssue. Once --help or --version sets
    // another action, the loop stops and later arguments, even bad ones, are ignored.
    const auto parsing = [&line] {
        return line.action == CommandLine::Action::kRun || line.action == CommandLine::Action::kWriteIssue;
    };
    for (std::size_t i = 0; i < args.size() && parsing(); ++i) {
        const std::string_view arg = args[i];
        // Only the first "--" ends the options. No plain arguments are accepted, so anything after
        // it is refused as unexpected.
        if (arg == "--" && !optionsEnded) {
            optionsEnded = true;
            continue;
        }
        const bool looksLikeOption = !optionsEnded && arg.size() >= 2 && arg[0] == '-';
        // A single dash and more is looked up whole, with no value and no splitting of clusters,
        // so "-h" works and "-hx" is invalid. A lone "-" is too short to count as an option and is
        // refused as an argument.
        if (looksLikeOption && arg[1] != '-') {
            const Option* option = FindOption(arg);
            if (option == nullptr) return Failure("invalid option " + Shown(arg));
            option->apply({}, line);
            continue;
        }
        if (!looksLikeOption) return Failure("unexpected argument " + Shown(arg));
        // "--window=640x480" splits at the first '=' into name and value. Without '=', the whole
        // argument is the name.
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const Option* option = FindOption(name);
        if (option == nullptr) return Failure("unrecognized option " + Shown(arg));
        std::string_view value;
        if (equals != std::string_view::npos) {
            if (!option->takesValue) return Failure("option " + Shown(name) + " doesn't allow an argument");
            value = arg.substr(equals + 1);
        } else if (option->takesValue) {
            // A value-taking option as the last argument has nothing to take.
            if (i + 1 == args.size()) return Failure("option " + Shown(name) + " requires an argument");
            // The next argument is taken as the value even when it starts with '-', so "--start
            // --help" passes "--help" to ApplyStart.
            value = args[++i];
        }
        if (std::string problem = option->apply(value, line); !problem.empty()) return Failure(std::move(problem));
    }
    // Checked after all arguments, so --watch may come before --issue. When help or version was
    // chosen, the action is no longer kRun and this check is skipped.
    if (line.action == CommandLine::Action::kRun && line.options.watch && line.options.issueFolder.empty()) {
        return Failure("option '--watch' needs '--issue DIR', the folder to watch");
    }
    return line;
}

std::string HelpText() {
    std::string help =
        "Usage: newsmag [OPTION]...\n"
        "Reads the QUARNEL TEAM NEWS MAGAZINE in a window.\n"
        "\n"
        "Options:\n"
        "  --fullscreen              start fullscreen\n"
        "  --window WIDTHxHEIGHT     open the window at this size, such as 1280x960;\n"
        "                            at most 8192x8192 and the screen's usable area\n"
        "  --scaling MODE            how the picture fills the window:\n"
        "                              sharp-linear  even pixels, edges blended over\n"
        "                                            one device pixel (the default)\n"
        "                              nearest       nearest neighbour, sharpest\n"
        "                              integer       whole multiples only, with borders\n"
        "  --screenshot-dir DIR      save screenshots in DIR (default: XDG_PICTURES_DIR,\n"
        "                            else ~/Pictures, else the working folder)\n"
        "  --issue DIR               show the issue in DIR (see --write-issue), checked\n"
        "                            as the build checks it, instead of the built-in one\n"
        "  --watch                   with --issue: show each file saved in DIR at once,\n"
        "                            at the screen shown; a faulty save is shown over\n"
        "                            the picture and on standard error, and the last\n"
        "                            good content stays; a good save says so there\n"
        "  --start PLACE             open the magazine at PLACE, a menu or screen by\n"
        "                            its address in the web edition, such as\n"
        "                            #/infos/members/2 (the #/ may be left out); a\n"
        "                            place the issue lacks is refused with the nearest\n"
        "                            ones; with --watch, where the first run starts\n"
        "  --no-music                start with the music off (F9 turns it on)\n"
        "  --volume N                the music's volume, 0 to 100 (the default)\n"
        "  --write-issue DIR         write the built-in issue's editable files (pages,\n"
        "                            picture, palette, fonts, tunes, word list) and a\n"
        "                            note on the guides into DIR, created when\n"
        "                            missing, and leave; no file is ever replaced\n"
        "  -h, --help                show this help and leave\n"
        "  --version                 show the version and leave\n"
        "\n"
        "Keys:\n"
        "  mouse, Enter, Escape      read the magazine; Escape leaves a menu\n"
        "                            and most pages\n"
        "  Ctrl+Break (Ctrl+Pause)   end the magazine at once\n"
        "  F11 or Alt+Enter          switch between window and fullscreen\n"
        "  F12 or Ctrl+F5            save a screenshot (320 x 200 PNG) and print its path\n"
        "  F9                        music on and off\n"
        "  F10                       the next tune\n"
        "\n"
        "Exit status:\n";
    for (const ExitCodeMeaning& entry : kExitCodes) {
        const std::string code = std::to_string(entry.code);
        // Pads each code to five columns after two spaces: code 2 gives "  2    " followed by its
        // meaning.
        help += "  " + code + std::string(5 - code.size(), ' ') + std::string(entry.meaning) + "\n";
    }
    return help.append(kEditorGuidesHelp);
}

std::string VersionText() { return VersionLine("newsmag"); }

int HandleCommandLine(int argc, const char* const* argv, DesktopOptions& options) {
    // Drops argv[0], the program's name; min keeps the range empty when argc is 0.
    const std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
    CommandLine line = ParseCommandLine(args);
    switch (line.action) {
    case CommandLine::Action::kRun:
        // A folder for screenshots that is not there is a mistake now, not
        // when the first screenshot fails.
        if (const std::string& folder = line.options.screenshotDir; !folder.empty()) {
            if (const std::string problem = ScreenshotFolderProblem(folder); !problem.empty()) {
                // Setting the error and leaving the switch sends this case to the report below,
                // with kUsageExitCode as for any other bad argument.
                line.error = Invalid(folder, "--screenshot-dir", problem);
                break;
            }
        }
        options = line.options;
        // -1 tells the caller to run with options filled in; every other return is an exit status.
        return -1;
    case CommandLine::Action::kWriteIssue:
        return WriteBuiltInIssue(line.issueFolder);
    case CommandLine::Action::kHelp:
        return PrintOrFail("newsmag", HelpText());
    case CommandLine::Action::kVersion:
        return PrintOrFail("newsmag", VersionText());
    case CommandLine::Action::kError:
        break;
    }
    std::fprintf(stderr, "newsmag: %s\nTry 'newsmag --help'.\n", line.error.c_str());
    return kUsageExitCode;
}

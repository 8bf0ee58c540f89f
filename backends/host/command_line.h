// The desktop edition's command line, in the usual GNU form:
//
//   newsmag [--fullscreen] [--window WIDTHxHEIGHT]
//           [--scaling sharp-linear|nearest|integer] [--screenshot-dir DIR]
//           [--issue DIR [--watch]] [--start PLACE] [--no-music]
//           [--volume 0..100]
//   newsmag --write-issue DIR
//   newsmag --help | -h | --version
//
// An option's value may follow as the next argument or after '='. The
// parser needs no window system, so every build can test it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "backends/host/exit_codes.h"
#include "backends/host/scaling.h"
#include "backends/host/soundtrack.h"
#include "lib/cli/decimal_number.h"

// The largest window side --window takes; the window is also kept within
// the screen's usable area.
inline constexpr int kLargestWindowSide = 8192;
// Each side of --window: digits only, 1..kLargestWindowSide.
inline constexpr NumberRule kWindowSideRule{1, kLargestWindowSide};
// --volume: digits only, 0..kLoudestVolume.
inline constexpr NumberRule kVolumeRule{0, kLoudestVolume, false, 3};

struct DesktopOptions {
    bool fullscreen = false;
    // The window's size in device pixels; 0 x 0 picks one from the screen.
    int windowWidth = 0;
    int windowHeight = 0;
    ScalingMode scaling = ScalingMode::kSharpLinear;
    // Where screenshots go; empty picks the usual place.
    std::string screenshotDir;
    // The issue folder to show; empty shows the built-in issue.
    std::string issueFolder;
    // Shows each save in the issue folder at once (live_preview.h).
    bool watch = false;
    // Where the first run starts (start_place.h); empty: at the title.
    std::string startPlace;
    // --no-music starts with the music off (F9 turns it on); --volume.
    SoundSettings sound;
};

struct CommandLine {
    enum class Action { kRun, kWriteIssue, kHelp, kVersion, kError };
    Action action = Action::kRun;
    DesktopOptions options;
    // For kWriteIssue: the folder to write the built-in issue into.
    std::string issueFolder;
    // For kError: one line saying what is wrong, naming the argument.
    std::string error;
};

// `args` without the program's name.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

// What --help prints: usage, options, keys and exit codes.
std::string HelpText();
// What --version prints: the name and the version, one line.
std::string VersionText();

// Parses argv and answers --help, --version, --write-issue and mistakes (a screenshot
// folder that does not exist among them) itself. Returns
// -1 with `options` filled in when the program should run, otherwise the
// exit code to leave with.
int HandleCommandLine(int argc, const char* const* argv, DesktopOptions& options);

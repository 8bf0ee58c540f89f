// newsmag-replay [--out DIR] [--raw] [--no-mouse] [--issue FOLDER] [--start PLACE]
//                SCRIPT
//
// Runs the magazine headless under a replay script and writes snapshots.
// The program's console text goes to standard output, the runner's own
// lines to standard error. Exit status: 0 after a run, 2 for a usage or
// script error, a script that cannot be read or a place the issue lacks,
// 1 when a snapshot or its folder cannot be written (the files of that
// snapshot not written are left as they were) or standard output fails, 5
// when the issue folder has a problem.
#include <algorithm>
#include <array>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/magazine.h"
#include "backends/headless/replay.h"
#include "backends/headless/route_script.h"
#include "backends/host/start_place.h"
#include "issue/editor_guides.h"
#include "issue/exit_code.h"
#include "issue/use_issue_folder.h"
#include "lib/cli/help_version.h"
#include "lib/files/input_file.h"
#include "lib/files/output_file.h"
#include "lib/files/output_folder.h"
#include "lib/files/standard_output.h"
#include "lib/png/png_io.h"

namespace {

constexpr const char* kProgram = "newsmag-replay";
constexpr int kUsageError = 2;
constexpr int kOutputError = 1;

constexpr const char* kHelp =
    "Usage: newsmag-replay [--out DIR] [--raw] [--no-mouse] [--issue FOLDER]\n"
    "                      [--start PLACE] SCRIPT\n"
    "Runs the QUARNEL TEAM NEWS MAGAZINE without a window, fed by a replay\n"
    "script (- reads standard input), and writes its snapshots.\n"
    "\n"
    "  --out DIR     write snapshots into DIR (default: the working folder),\n"
    "                made with its missing parents when the script takes one\n"
    "  --raw         also write NAME.fb (video memory) and NAME.dac (the DAC)\n"
    "  --no-mouse    run as if no mouse driver were present\n"
    "  --issue FOLDER  show the issue in FOLDER (see newsmag --write-issue),\n"
    "                checked as the build checks it, instead of the built-in one\n"
    "  --start PLACE  run the script from PLACE, a menu or screen by its address\n"
    "                in the web edition, such as #/infos/members/2 (the #/ may be\n"
    "                left out), reached as a reader's clicks reach it\n"
    "  --help        show this help and leave\n"
    "  --version     show the version and leave\n"
    "\n"
    "The program's console text goes to standard output, the runner's lines\n"
    "to standard error. Exit status: 0 after a run, 1 when a snapshot, its\n"
    "folder or standard output cannot be written, 2 for a usage or script\n"
    "error or a place the issue lacks (the nearest ones named), 5 when the\n"
    "issue folder has a problem (each as FILE:LINE: what is wrong).\n";

struct Arguments {
    std::string outDir = ".";
    bool raw = false;
    bool mousePresent = true;
    std::string issueFolder;  // empty: the built-in issue
    std::string startPlace;   // empty: the title
    std::string script;
};

bool ParseArguments(int argc, char** argv, Arguments& args) {
    bool haveScript = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            args.outDir = argv[++i];
        } else if (arg == "--raw") {
            args.raw = true;
        } else if (arg == "--no-mouse") {
            args.mousePresent = false;
        } else if (arg == "--issue" && i + 1 < argc) {
            args.issueFolder = argv[++i];
        } else if (arg == "--start" && i + 1 < argc && argv[i + 1][0] != '\0') {
            args.startPlace = argv[++i];
        } else if ((arg == "-" || arg.rfind("--", 0) != 0) && !haveScript) {
            args.script = arg;
            haveScript = true;
        } else {
            return false;
        }
    }
    return haveScript;
}

// Returns "" when written, else "PATH: what is wrong".
template <std::size_t size>
std::string WriteBytes(const std::string& path, const std::array<std::uint8_t, size>& bytes) {
    const std::string error =
        WriteOutputFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), size));
    return error.empty() ? error : path + ": " + error;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = AnswerHelpOrVersion(argc, argv, kProgram, std::string(kHelp).append(kEditorGuidesHelp))) return *status;
    Arguments args;
    if (!ParseArguments(argc, argv, args)) {
        std::cerr << "usage: newsmag-replay [--out DIR] [--raw] [--no-mouse] [--issue FOLDER] [--start PLACE] SCRIPT\n";
        return kUsageError;
    }
    const InputFile input = ReadInputFile(args.script, kTextInputLimit);
    if (!input.error.empty()) {
        std::cerr << "newsmag-replay: cannot read "
                  << (args.script == "-" ? "standard input" : args.script) << ": " << input.error
                  << '\n';
        return kUsageError;
    }
    const ParsedScript script = ParseScript(input.text, args.script);
    if (!script.error.empty()) {
        std::cerr << script.error << '\n';
        return kUsageError;
    }

    // Read before anything runs; in use to the end.
    std::unique_ptr<LoadedIssue> issue;
    if (!args.issueFolder.empty() && !(issue = UseIssueFolder(args.issueFolder))) return kIssueFolderExitCode;
    std::vector<ScriptCommand> commands;
    if (!args.startPlace.empty()) {
        const MagazineMap map = MapOfIssueInUse();
        const StartPlace place = FindStartPlace(map, args.startPlace);
        if (!place.problem.empty()) {
            std::cerr << kProgram << ": " << place.problem << '\n';
            return kUsageError;
        }
        commands = ParseScript(RouteScript(RouteTo(map, place.stop)), "--start").commands;
    }
    commands.insert(commands.end(), script.commands.begin(), script.commands.end());
    // The snapshots' folder is made before anything runs, so that a preview
    // needs no mkdir first and one that cannot be made shows no snap lines.
    const bool snaps = std::any_of(script.commands.begin(), script.commands.end(),
                                   [](const ScriptCommand& command) { return command.kind == ScriptCommand::Kind::Snap; });
    std::vector<std::string> made;
    if (const std::string problem = snaps ? MakeOutputFolders(args.outDir, made) : ""; !problem.empty()) {
        std::cerr << kProgram << ": " << problem << '\n';
        return kOutputError;
    }
    ReplayOptions options;
    options.mousePresent = args.mousePresent;
    std::string consoleError;
    options.onConsoleText = [&consoleError](std::string_view text) {
        if (consoleError.empty()) consoleError = WriteStandardOutput(text);
    };
    std::string outputError;
    options.onSnapshot = [&](const Snapshot& snap) {
        std::cerr << "snap " << snap.name << " frame " << snap.frame << '\n';
        if (!outputError.empty()) return;
        const std::string base = args.outDir + "/" + snap.name;
        try {
            // The 256-colour picture as an indexed PNG: the same colours,
            // a fraction of the work and the size of true colour.
            const std::string png = base + ".png";
            WriteIndexedPng(png, IndexedFromRgb(png, 320, 200, snap.frameBuffer.data(), snap.rgb));
            if (args.raw) outputError = WriteBytes(base + ".fb", snap.frameBuffer);
            if (args.raw && outputError.empty()) outputError = WriteBytes(base + ".dac", snap.dac);
        } catch (const std::exception& error) {
            outputError = error.what();
        }
    };

    const ReplayResult result = Replay(commands, options, MagazineMain);
    if (result.ended) {
        std::cerr << "ended " << result.exitCode << " frame " << result.frames << '\n';
    } else {
        std::cerr << "running frame " << result.frames << '\n';
    }
    if (!outputError.empty()) std::cerr << kProgram << ": " << outputError << '\n';
    if (!consoleError.empty()) std::cerr << kProgram << ": " << consoleError << '\n';
    return outputError.empty() && consoleError.empty() ? 0 : kOutputError;
}

// newsmag-replay [--out DIR] [--raw] [--no-mouse] SCRIPT
//
// Runs the magazine headless under a replay script and writes snapshots.
// The program's console text goes to standard output, the runner's own
// lines to standard error. Exit status: 0 after a run, 2 for a usage or
// script error or a script that cannot be read, 1 when a snapshot cannot be
// written.
#include <fstream>
#include <iostream>
#include <string>

#include "app/magazine.h"
#include "backends/headless/replay.h"
#include "tools/common/input_file.h"
#include "tools/png/png_io.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kOutputError = 1;

struct Arguments {
    std::string outDir = ".";
    bool raw = false;
    bool mousePresent = true;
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
        } else if ((arg == "-" || arg.rfind("--", 0) != 0) && !haveScript) {
            args.script = arg;
            haveScript = true;
        } else {
            return false;
        }
    }
    return haveScript;
}

void WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw PngError(path + ": cannot write");
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!ParseArguments(argc, argv, args)) {
        std::cerr << "usage: newsmag-replay [--out DIR] [--raw] [--no-mouse] SCRIPT\n";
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

    ReplayOptions options;
    options.mousePresent = args.mousePresent;
    options.echoConsole = true;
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
            if (args.raw) {
                WriteBytes(base + ".fb", snap.frameBuffer.data(), snap.frameBuffer.size());
                WriteBytes(base + ".dac", snap.dac.data(), snap.dac.size());
            }
        } catch (const std::exception& error) {
            outputError = error.what();
        }
    };

    const ReplayResult result = Replay(script.commands, options, MagazineMain);
    if (result.ended) {
        std::cerr << "ended " << result.exitCode << " frame " << result.frames << '\n';
    } else {
        std::cerr << "running frame " << result.frames << '\n';
    }
    if (!outputError.empty()) {
        std::cerr << "newsmag-replay: " << outputError << '\n';
        return kOutputError;
    }
    return 0;
}

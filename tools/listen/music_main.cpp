// newsmag-music --wav OUT --seconds N [--issue FOLDER] [--volume 0..100]
//
// Renders the first N seconds of what a reader of the magazine hears (the
// built-in tunes, or those of the issue in FOLDER) into a WAV file, without
// a sound card: the same samples the window plays, for reviewing a tune and
// for tests. Exit status: 0 written, 1 the file cannot be written, 2 a
// usage error, 5 the issue folder has a problem.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backends/host/soundtrack.h"
#include "issue/editor_guides.h"
#include "issue/exit_code.h"
#include "issue/use_issue_folder.h"
#include "lib/cli/decimal_number.h"
#include "lib/cli/help_version.h"
#include "lib/cli/quoted_text.h"
#include "lib/files/output_file.h"
#include "lib/music/wav_file.h"

namespace {

constexpr const char* kProgram = "newsmag-music";
constexpr int kWriteFailed = 1;
constexpr int kUsageError = 2;
// An hour: more than any review needs, 635 MB of samples at most.
constexpr NumberRule kSecondsRule{1, 3600, false, 4};
constexpr NumberRule kVolumeRule{0, kLoudestVolume, false, 3};

constexpr const char* kHelp =
    "Usage: newsmag-music --wav OUT --seconds N [--issue FOLDER] [--volume V]\n"
    "Renders the first N seconds (1 to 3600) of the QUARNEL TEAM NEWS MAGAZINE's\n"
    "music, as a reader hears it from the title on, into the WAV file OUT:\n"
    "44100 Hz, stereo, 16-bit, the same samples the window plays.\n"
    "\n"
    "  --wav OUT          the WAV file to write (replaced when it exists)\n"
    "  --seconds N        how much to render, 1 to 3600 seconds\n"
    "  --issue FOLDER     the tunes of the issue in FOLDER (its music/, see\n"
    "                     newsmag --write-issue), checked as newsmag checks them,\n"
    "                     instead of the built-in ones\n"
    "  --volume V         the volume, 0 to 100 (the default), as newsmag --volume\n"
    "  --help             show this help and leave\n"
    "  --version          show the version and leave\n"
    "\n"
    "Exit status: 0 written, 1 the file cannot be written, 2 a usage error,\n"
    "5 the issue folder has a problem (each as FILE:LINE: what is wrong).\n";

struct Request {
    std::string wav;
    long long seconds = 0;
    std::string issue;
    int volume = kLoudestVolume;
};

// One line naming the mistake, or "" with the request filled in.
std::string Parse(int argc, char** argv, Request& request) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg != "--wav" && arg != "--seconds" && arg != "--issue" && arg != "--volume") {
            return "unrecognized argument " + QuotedText(arg);
        }
        if (i + 1 == argc) return "option " + QuotedText(arg) + " requires an argument";
        const std::string_view value = argv[++i];
        if (arg == "--wav") {
            request.wav = value;
        } else if (arg == "--issue") {
            request.issue = value;
        } else if (arg == "--seconds") {
            const DecimalNumber seconds = ParseNumber(value, kSecondsRule);
            if (!seconds.Valid()) return "invalid seconds " + QuotedText(value) + " (expected 1 to 3600)";
            request.seconds = seconds.value;
        } else {
            const DecimalNumber volume = ParseNumber(value, kVolumeRule);
            if (!volume.Valid()) return "invalid volume " + QuotedText(value) + " (expected 0 to 100)";
            request.volume = static_cast<int>(volume.value);
        }
    }
    if (request.wav.empty() || request.seconds == 0) return "--wav OUT and --seconds N are needed";
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = AnswerHelpOrVersion(argc, argv, kProgram, std::string(kHelp).append(kEditorGuidesHelp))) return *status;
    Request request;
    if (const std::string mistake = Parse(argc, argv, request); !mistake.empty()) {
        std::fprintf(stderr, "%s: %s\nTry 'newsmag-music --help'.\n", kProgram, mistake.c_str());
        return kUsageError;
    }
    std::vector<Tune> tunes;
    std::unique_ptr<LoadedIssue> issue;
    if (!UseIssueAndTunes(request.issue, issue, tunes)) return kIssueFolderExitCode;
    Soundtrack soundtrack(std::move(tunes), {true, request.volume});
    std::vector<std::int16_t> samples(static_cast<std::size_t>(request.seconds) * kMusicRate * kMusicChannels);
    soundtrack.Render(samples.data(), samples.size() / kMusicChannels);
    if (const std::string error = WriteOutputFile(request.wav, WavFile(samples)); !error.empty()) {
        std::fprintf(stderr, "%s: %s: %s\n", kProgram, request.wav.c_str(), error.c_str());
        return kWriteFailed;
    }
    return 0;
}

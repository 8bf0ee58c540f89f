// newsmag-score: turns a score (assets/music/*.score) into an XM module
// (see score_tool.h for the command line).
#include <iostream>

#include "lib/cli/help_version.h"
#include "tools/music/score_tool.h"

namespace {

constexpr const char* kHelp =
    "Usage: newsmag-score SCORE OUT.xm\n"
    "Converts a score (a readable text of instruments, tracks and their\n"
    "order; see assets/music/README.md) into an XM module. The score is\n"
    "checked whole before anything is written; the same score always gives\n"
    "the same bytes.\n"
    "\n"
    "  --help       show this help and leave\n"
    "  --version    show the version and leave\n"
    "\n"
    "Exit status: 0 written, 1 the score or the output has a problem\n"
    "(SCORE:LINE: what is wrong; nothing written), 2 a usage error.\n";

}  // namespace

int main(int argc, char** argv) {
    // When AnswerHelpOrVersion returns a status, main exits with it without running the tool.
    if (const auto status = AnswerHelpOrVersion(argc, argv, "newsmag-score", kHelp)) return *status;
    // argv[0] is dropped. The remaining arguments go to RunScoreTool as strings, and problems are
    // reported on standard error.
    return RunScoreTool({argv + 1, argv + argc}, std::cerr);
}

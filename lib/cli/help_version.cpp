/*
 * Answers --help, -h or --version only when it is the sole argument; PrintOrFail's result becomes
 * the exit status.
 */
#include "lib/cli/help_version.h"

#include "lib/files/standard_output.h"

#ifndef NEWSMAG_VERSION
#error "The build defines NEWSMAG_VERSION from the project's version."
#endif

// NEWSMAG_VERSION is a literal, joined to " " at compile time.
std::string VersionLine(std::string_view name) { return std::string(name) + " " NEWSMAG_VERSION "\n"; }

std::optional<int> AnswerHelpOrVersion(int argc, const char* const* argv, std::string_view name,
                                       std::string_view help) {
    if (argc != 2) return std::nullopt;
    const std::string_view arg = argv[1];
    if (arg == "--help" || arg == "-h") return PrintOrFail(name, help);
    if (arg == "--version") return PrintOrFail(name, VersionLine(name));
    return std::nullopt;
}

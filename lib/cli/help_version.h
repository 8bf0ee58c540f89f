// --help and --version, answered alike by every tool: the help or
// "NAME VERSION" on standard output and exit status 0 (1 when standard
// output cannot take it).
#pragma once

#include <optional>
#include <string>
#include <string_view>

// "NAME VERSION\n", the project's version.
std::string VersionLine(std::string_view name);

// When the only argument is --help (or -h) or --version, answers it and
// returns the exit status; otherwise returns nothing and the tool goes on.
std::optional<int> AnswerHelpOrVersion(int argc, const char* const* argv, std::string_view name,
                                       std::string_view help);

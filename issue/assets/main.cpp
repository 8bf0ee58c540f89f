// newsmag-assets: turns the editable artwork in assets/ into the generated
// C++ file of built-in resources (see asset_tool.h for the command line).
#include <iostream>

#include "issue/assets/asset_tool.h"
#include "lib/cli/help_version.h"

namespace {

constexpr const char* kHelp =
    "Usage: newsmag-assets --title-picture PNG --icon-picture PNG --menu-palette TXT\n"
    "                      --large-font TXT PNG --menu-font TXT PNG --output CPP\n"
    "Converts the editable artwork (a title picture, the icon's picture, a\n"
    "palette, two fonts as a text file and a PNG sheet each) into the C++\n"
    "source of the built-in resources. Every input is converted before\n"
    "anything is written.\n"
    "\n"
    "  --help       show this help and leave\n"
    "  --version    show the version and leave\n"
    "\n"
    "Exit status: 0 written, 1 an input or the output has a problem (nothing\n"
    "written), 2 a usage error.\n";

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = AnswerHelpOrVersion(argc, argv, "newsmag-assets", kHelp)) return *status;
    return RunAssetTool({argv + 1, argv + argc}, std::cerr);
}

// newsmag-icons DIR SIZE...
//
// Writes the program's icon (icon_art.h) at each size as DIR/SIZE.png, for
// the install step. Exit status 0, or 1 with a message when a file cannot
// be written, 2 for a wrong command line.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "backends/host/icon_art.h"
#include "lib/cli/decimal_number.h"
#include "lib/cli/help_version.h"
#include "lib/cli/quoted_text.h"
#include "lib/png/png_io.h"

namespace {

constexpr const char* kHelp =
    "Usage: newsmag-icons DIR SIZE...\n"
    "Writes the program's icon at each SIZE (1 to 1024) as DIR/SIZE.png.\n"
    "\n"
    "  --help       show this help and leave\n"
    "  --version    show the version and leave\n"
    "\n"
    "Exit status: 0 written, 1 a file cannot be written, 2 a usage error.\n";

// Digits alone: a size names its file, so "32x" must not pass as 32.
constexpr NumberRule kSizeRule{.smallest = 1, .largest = 1024, .mostDigits = 4};

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = AnswerHelpOrVersion(argc, argv, "newsmag-icons", kHelp)) return *status;
    if (argc < 3) {
        std::fputs("usage: newsmag-icons DIR SIZE...\n", stderr);
        return 2;
    }
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        const DecimalNumber size = ParseNumber(argv[i], kSizeRule);
        if (!size.Valid()) {
            std::fprintf(stderr, "newsmag-icons: %s is not a size from 1 to 1024\n", QuotedText(argv[i]).c_str());
            return 2;
        }
        sizes.push_back(static_cast<int>(size.value));
    }
    try {
        for (const int size : sizes) {
            WriteRgbaPng(std::string(argv[1]) + "/" + std::to_string(size) + ".png", size, size, IconPixels(size));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "newsmag-icons: %s\n", error.what());
        return 1;
    }
    return 0;
}

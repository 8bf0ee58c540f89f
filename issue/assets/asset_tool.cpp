/*
 * Parses the converter's options into a map from each option to its file names, converts every
 * input into named resources, renders them as one source text and writes it to the output path. A
 * usage problem gets the usage text and exit code 2. Any runtime_error during conversion, or a
 * failed write, gets its message and exit code 1.
 */
#include "issue/assets/asset_tool.h"

#include <map>
#include <stdexcept>

#include "issue/assets/font_sheet.h"
#include "issue/assets/palette_text.h"
#include "issue/assets/resource_source.h"
#include "issue/assets/title_picture.h"
#include "lib/cli/quoted_text.h"
#include "lib/files/output_file.h"

namespace {

constexpr const char* kUsage =
    "usage: newsmag-assets --title-picture PNG --icon-picture PNG --menu-palette TXT\n"
    "                      --large-font TXT PNG --menu-font TXT PNG --output CPP\n";

// The number of file names each option takes.
const std::map<std::string, std::size_t> kOptions = {
    {"--title-picture", 1}, {"--icon-picture", 1}, {"--menu-palette", 1},
    {"--large-font", 2},    {"--menu-font", 2},    {"--output", 1},
};

using Options = std::map<std::string, std::vector<std::string>>;

// Every option exactly once, or an empty result.
Options ParseOptions(const std::vector<std::string>& arguments, std::ostream& errors) {
    Options options;
    // i moves past the option and its file names, so each pass starts on an option name; a stray
    // file name in that place is reported as an unknown argument.
    for (std::size_t i = 0; i < arguments.size();) {
        const auto option = kOptions.find(arguments[i]);
        if (option == kOptions.end()) {
            errors << "newsmag-assets: unknown argument " << QuotedText(arguments[i]) << "\n";
            return {};
        }
        // Refuses a repeated option and one with too few words after it. The subtraction cannot
        // wrap, because i is less than arguments.size() here.
        if (options.count(option->first) != 0 ||
            arguments.size() - i - 1 < option->second) {
            errors << "newsmag-assets: " << option->first << " takes " << option->second
                   << " file name(s) and is given once\n";
            return {};
        }
        options[option->first].assign(arguments.begin() + i + 1,
                                       arguments.begin() + i + 1 + option->second);
        i += 1 + option->second;
    }
    // Every accepted key is in kOptions and appears once, so equal sizes mean all six were given;
    // an empty argument list also ends here.
    if (options.size() != kOptions.size()) {
        errors << "newsmag-assets: every option is required\n";
        return {};
    }
    return options;
}

std::vector<NamedResource> ConvertAll(const Options& options) {
    TitleResources title = ConvertTitlePicture(options.at("--title-picture")[0]);
    TitleResources icon = ConvertIconPicture(options.at("--icon-picture")[0]);
    const auto& largeFont = options.at("--large-font");
    const auto& menuFont = options.at("--menu-font");
    return {
        {"TitlePicture", std::move(title.picture)},
        {"TitlePalette", std::move(title.palette)},
        {"IconPicture", std::move(icon.picture)},
        {"IconPalette", std::move(icon.palette)},
        {"MenuPalette", ConvertPaletteText(options.at("--menu-palette")[0])},
        {"LargeFont", ConvertFont(largeFont[0], largeFont[1])},
        {"MenuFont", ConvertFont(menuFont[0], menuFont[1])},
    };
}

}  // namespace

int RunAssetTool(const std::vector<std::string>& arguments, std::ostream& errors) {
    const Options options = ParseOptions(arguments, errors);
    // ParseOptions has already written why it refused the arguments; the usage text follows that
    // message.
    if (options.empty()) {
        errors << kUsage;
        return kAssetToolUsageError;
    }
    std::string source;
    try {
        source = GenerateResourceSource(ConvertAll(options));
    } catch (const std::runtime_error& error) {
        errors << error.what() << "\n";
        return kAssetToolInputError;
    }
    const std::string& output = options.at("--output")[0];
    // WriteOutputFile reports a failure as a non-empty message rather than by throwing.
    if (const std::string error = WriteOutputFile(output, source); !error.empty()) {
        errors << output << ": " << error << "\n";
        return kAssetToolInputError;
    }
    return 0;
}

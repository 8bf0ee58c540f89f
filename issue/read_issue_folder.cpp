#include "issue/read_issue_folder.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "issue/assets/font_sheet.h"
#include "issue/assets/palette_text.h"
#include "issue/assets/text_lines.h"
#include "issue/assets/title_picture.h"
#include "issue/folder_layout.h"
#include "issue/pages/page_compiler.h"
#include "issue/pages/page_file_name.h"
#include "issue/text_contrast.h"
#include "lib/cli/quoted_text.h"
#include "lib/files/input_file.h"
#include "lib/png/png_io.h"

namespace fs = std::filesystem;

namespace {

// The folders whose files the programs read.
constexpr const char* kSubfolders[] = {kPagesFolder, kAssetsFolder, kFontsFolder};

// The folders are the issue's own, as its files are: a link would take
// the files from anywhere. Says each that is one.
bool HasLinkedFolders(const fs::path& folder, std::vector<std::string>& problems) {
    bool linked = false;
    for (const char* name : kSubfolders) {
        std::error_code error;
        if (fs::is_symlink(fs::symlink_status(folder / name, error))) {
            problems.push_back(ShownName((folder / name).string()) +
                               ": it is a symbolic link, not a folder of the issue's own");
            linked = true;
        }
    }
    return linked;
}

// Every page file of FOLDER/pages, by name, as the build globs app/pages;
// none when there are more than a folder may hold.
std::vector<std::string> PageFileNames(const fs::path& pages, std::vector<std::string>& problems) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(pages, error), end; !error && entry != end; entry.increment(error)) {
        if (!IsPageFileName(entry->path().filename().string())) continue;
        if (names.size() == kIssueFolderFiles) {
            problems.push_back(ShownName(pages.string()) + ": more than " + std::to_string(kIssueFolderFiles) +
                               " page files, the most an issue folder holds");
            return {};
        }
        names.push_back(entry->path().string());
    }
    if (error) problems.push_back(ShownName(pages.string()) + ": cannot list the folder: " + error.message());
    std::sort(names.begin(), names.end());
    return names;
}

// One file of the folder, within the folder's budget; throws with the
// message that names it.
std::string ReadIssueFile(const std::string& path, std::size_t limit, FolderBudget& budget) {
    InputFile input = ReadFolderFile(path, limit, budget);
    if (!input.error.empty()) throw std::runtime_error(ShownName(path) + ": " + FailureText(input));
    return std::move(input.text);
}

// The glyphs the pages may use are the issue's fonts' own; when those
// cannot be read, the built-in ones, so that the pages' other problems are
// said in the same run.
PageFonts FontsOfIssue(const std::optional<IssueArt>& art) {
    if (art) return PageFontsOf(art->largeFont, art->menuFont);
    const IssueArt builtIn = BuiltInIssueArt();
    return PageFontsOf(builtIn.largeFont, builtIn.menuFont);
}

std::optional<IssueTexts> ReadPageFiles(const fs::path& folder, const PageFonts& fonts, FolderBudget& budget,
                                        std::vector<std::string>& problems) {
    const fs::path pages = folder / kPagesFolder;
    std::vector<PageFile> files;
    bool readable = true;
    for (const std::string& name : PageFileNames(pages, problems)) {
        // Every message names the file as it is shown: a name from outside.
        const std::string shown = ShownName(name);
        InputFile input = ReadFolderFile(name, kTextInputLimit, budget);
        if (!input.error.empty()) {
            problems.push_back(shown + ": " + FailureText(input));
            readable = false;
        }
        files.push_back({shown, std::move(input.text)});
    }
    if (!readable) return std::nullopt;
    std::vector<PageProblem> found;
    std::optional<IssueTexts> texts = ReadPages(files, fonts, found);
    for (PageProblem& problem : found) {
        // A problem of the whole set is the pages folder's.
        problems.push_back(problem.file.empty() ? ShownName(pages.string()) + ": " + problem.message
                                                : FormatProblem(problem));
    }
    return texts;
}

// One converter's result, or nothing with its message among the problems.
template <typename Convert>
auto Converted(Convert convert, std::vector<std::string>& problems) -> std::optional<decltype(convert())> {
    try {
        return convert();
    } catch (const std::runtime_error& error) {
        problems.push_back(error.what());
        return std::nullopt;
    }
}

// The artwork; paletteText is the menu palette's text, for messages that
// point at its lines.
std::optional<IssueArt> ReadArt(const fs::path& folder, FolderBudget& budget, std::string& paletteText,
                                std::vector<std::string>& problems) {
    const fs::path assets = folder / kAssetsFolder;
    const auto path = [&assets](const char* name) { return (assets / name).string(); };
    // The converters' messages name the file as it is shown.
    const auto shown = [&path](const char* name) { return ShownName(path(name)); };
    const auto text = [&](const char* name) { return ReadIssueFile(path(name), kTextInputLimit, budget); };
    const auto png = [&](const char* name) { return ReadIssueFile(path(name), kPngFileLimit, budget); };
    // A font's sheet is read once its description passed, which bounds it.
    const auto font = [&](const char* description, const char* sheet) {
        return FontFromSheet(FontDescriptionFromText(shown(description), text(description)), shown(sheet), png(sheet));
    };
    auto title = Converted([&] { return TitlePictureFromPng(shown(kTitlePictureFile), png(kTitlePictureFile)); }, problems);
    auto palette = Converted(
        [&] {
            paletteText = text(kMenuPaletteFile);
            return PaletteFromText(shown(kMenuPaletteFile), paletteText);
        },
        problems);
    auto large = Converted([&] { return font(kLargeFontTextFile, kLargeFontSheetFile); }, problems);
    auto menu = Converted([&] { return font(kMenuFontTextFile, kMenuFontSheetFile); }, problems);
    if (!title || !palette || !large || !menu) return std::nullopt;
    return IssueArt{std::move(title->picture), std::move(title->palette), std::move(*palette), std::move(*large),
                    std::move(*menu)};
}

}  // namespace

std::vector<std::string> IssueFolderFiles(const std::string& folder, std::vector<std::string>& problems) {
    std::vector<std::string> files;
    for (const std::string& page : PageFileNames(fs::path(folder) / kPagesFolder, problems)) {
        files.push_back((fs::path(kPagesFolder) / fs::path(page).filename()).string());
    }
    for (const char* art : kArtFiles) files.push_back((fs::path(kAssetsFolder) / art).string());
    return files;
}

std::unique_ptr<LoadedIssue> ReadIssueFolder(const std::string& folder, std::vector<std::string>& problems) {
    FolderBudget budget = IssueFolderBudget();
    return ReadIssueFolder(folder, problems, budget);
}

std::unique_ptr<LoadedIssue> ReadIssueFolder(const std::string& folder, std::vector<std::string>& problems,
                                             FolderBudget& budget) {
    const std::size_t before = problems.size();
    if (HasLinkedFolders(folder, problems)) return nullptr;
    std::string paletteText;
    std::optional<IssueArt> art = ReadArt(folder, budget, paletteText, problems);
    std::optional<IssueTexts> texts = ReadPageFiles(folder, FontsOfIssue(art), budget, problems);
    if (art && texts) {
        const std::string palette = ShownName((fs::path(folder) / kAssetsFolder / kMenuPaletteFile).string());
        for (const ContrastProblem& problem : TextContrastProblems(art->menuPalette, *texts)) {
            problems.push_back(LineMessage(palette, PaletteEntryLine(paletteText, problem.entry), problem.message));
        }
    }
    if (problems.size() != before || !art || !texts) return nullptr;
    return std::make_unique<LoadedIssue>(std::move(*texts), std::move(*art));
}

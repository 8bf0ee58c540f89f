/*
 * Chooses a folder for screenshots and saves each one there as the next free newsmag_NNNN.png.
 * ScreenshotFolder takes the chosen folder if any, else XDG's pictures folder from the environment
 * or from user-dirs.dirs, else $HOME/Pictures, else the current folder. SaveScreenshot numbers the
 * shot one above the highest already in the folder and encodes the PNG. It then creates the file,
 * stepping to the next number while a name is taken. Failures come out as ScreenshotError.
 */
#include "backends/host/screenshot.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>

#include "dos/platform.h"
#include "lib/cli/decimal_number.h"
#include "lib/files/output_file.h"
#include "lib/png/png_io.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "newsmag_";
constexpr std::string_view kSuffix = ".png";

// XDG_PICTURES_DIR as user-dirs.dirs writes it: "$HOME/Pictures" or an
// absolute path, in double quotes.
std::string PicturesFromUserDirs(const fs::path& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        // Skips lines without the key, lines too short to hold a closing quote, and lines not
        // ending in one. With home "/h", XDG_PICTURES_DIR="$HOME/Pics" yields "/h/Pics".
        if (line.rfind(kKey, 0) != 0 || line.size() < kKey.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // The first matching line wins.
        return value;
    }
    return {};
}

std::string Lookup(EnvLookup env, const char* name) {
    const char* value = env(name);
    // An unset variable reads as empty, the same as one set to nothing.
    return value != nullptr ? value : "";
}

// The number in newsmag_NNNN.png, or 0 for any other name.
std::uint32_t ScreenshotNumber(std::string_view name) {
    // At least one character must sit between the prefix and the suffix.
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
        return 0;
    }
    const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    // Digits outside 0 to kLastScreenshotNumber, or anything that is not digits, give 0, which
    // cannot raise the highest number.
    const DecimalNumber number = ParseNumber(digits, {0, kLastScreenshotNumber});
    return number.Valid() ? static_cast<std::uint32_t>(number.value) : 0;
}

fs::path NumberedPath(const fs::path& folder, std::uint32_t number) {
    char name[32];
    // Pads to four digits and grows beyond that: 12 gives newsmag_0012.png and 12345 gives
    // newsmag_12345.png.
    std::snprintf(name, sizeof name, "newsmag_%04" PRIu32 ".png", number);
    return folder / name;
}

std::string RunOut(const fs::path& folder) {
    return folder.string() + ": the numbers have run out (" + NumberedPath(folder, kLastScreenshotNumber).string() +
           " exists)";
}

}  // namespace

fs::path ScreenshotFolder(const std::string& chosen, EnvLookup env) {
    // A chosen folder is returned as given; ScreenshotFolderProblem checks it separately.
    if (!chosen.empty()) return chosen;
    const std::string home = Lookup(env, "HOME");
    std::string pictures = Lookup(env, "XDG_PICTURES_DIR");
    if (pictures.empty()) {
        std::string config = Lookup(env, "XDG_CONFIG_HOME");
        // XDG's default configuration folder when XDG_CONFIG_HOME is unset.
        if (config.empty() && !home.empty()) config = home + "/.config";
        if (!config.empty()) pictures = PicturesFromUserDirs(fs::path(config) / "user-dirs.dirs", home);
    }
    if (pictures.empty() && !home.empty()) pictures = home + "/Pictures";
    // A pictures folder set to the home folder means "none" to XDG.
    std::error_code error;
    // The error_code overload means a failing check falls back to "." instead of throwing.
    if (!pictures.empty() && fs::path(pictures) != fs::path(home) && fs::is_directory(pictures, error)) {
        return pictures;
    }
    return ".";
}

std::string ScreenshotFolderProblem(const std::string& folder) {
    std::error_code error;
    if (!fs::exists(folder, error)) return "no such folder";
    if (!fs::is_directory(folder, error)) return "not a folder";
    return {};
}

std::uint32_t NextScreenshotNumber(const fs::path& folder) {
    std::uint32_t highest = 0;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    // Listing uses error_code increments, so an error stops the loop and is reported just below.
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        highest = std::max(highest, ScreenshotNumber(entry->path().filename().string()));
    }
    if (error) throw ScreenshotError(folder.string() + ": cannot list the folder: " + error.message());
    // When the highest number is taken, no number is left above it.
    if (highest == kLastScreenshotNumber) throw ScreenshotError(RunOut(folder));
    return highest + 1;
}

fs::path SaveScreenshotFile(const fs::path& folder, std::uint32_t number, const std::string& bytes) {
    while (true) {
        const fs::path path = NumberedPath(folder, number);
        // A result of 0 means the file was written. EEXIST means the name is taken, for instance
        // by a file created since the count, so the next number is tried. Any other value is an
        // errno that ends the save.
        const int error = CreateNewFile(path.string(), bytes);
        if (error == 0) return path;
        if (error != EEXIST) throw ScreenshotError(path.string() + ": cannot write the file: " + std::strerror(error));
        if (number == kLastScreenshotNumber) throw ScreenshotError(RunOut(folder));
        ++number;
    }
}

fs::path SaveScreenshot(const fs::path& folder, const std::vector<std::uint8_t>& rgb) {
    const std::uint32_t number = NextScreenshotNumber(folder);
    std::string bytes;
    try {
        bytes = EncodeRgbPng(NumberedPath(folder, number).string(), kScreenWidth, kScreenHeight, rgb);
    } catch (const PngError& error) {
        // PNG failures are rethrown as ScreenshotError, so callers catch a single type.
        throw ScreenshotError(error.what());
    }
    return SaveScreenshotFile(folder, number, bytes);
}

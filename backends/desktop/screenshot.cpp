/*
 * Picks where screenshots go and what each one is called, then writes the picture as a PNG. The
 * folder is the one chosen, else the XDG pictures folder from the environment or user-dirs.dirs,
 * else the current folder. The file name is one above the highest newsmag_NNNN.png already in that
 * folder.
 */
#include "backends/desktop/screenshot.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "dos/platform.h"
#include "tools/png/png_io.h"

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
        // Only lines that begin with the key and end with a quote count. With HOME=/h,
        // XDG_PICTURES_DIR="$HOME/Pictures" gives /h/Pictures.
        if (line.rfind(kKey, 0) != 0 || line.size() < kKey.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
        // Only a leading $HOME is expanded, and the first matching line wins.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        return value;
    }
    return {};
}

std::string Lookup(EnvLookup env, const char* name) {
    const char* value = env(name);
    return value != nullptr ? value : "";
}

// The number in newsmag_NNNN.png, or 0 for any other name.
unsigned ScreenshotNumber(std::string_view name) {
    // At least one character must sit between prefix and suffix, so "newsmag_.png" gives 0.
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
        return 0;
    }
    const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    unsigned number = 0;
    const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // A name with anything after the digits, such as newsmag_12a.png, or a number too large for
    // unsigned gives 0 and is ignored.
    return problem == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

}  // namespace

fs::path ScreenshotFolder(const std::string& chosen, EnvLookup env) {
    // The chosen folder is returned unchecked; ScreenshotFolderProblem is what tests it.
    if (!chosen.empty()) return chosen;
    const std::string home = Lookup(env, "HOME");
    std::string pictures = Lookup(env, "XDG_PICTURES_DIR");
    if (pictures.empty()) {
        std::string config = Lookup(env, "XDG_CONFIG_HOME");
        if (config.empty() && !home.empty()) config = home + "/.config";
        if (!config.empty()) pictures = PicturesFromUserDirs(fs::path(config) / "user-dirs.dirs", home);
    }
    // A pictures folder set to the home folder means "none" to XDG.
    std::error_code error;
    // The pictures folder is used only if it exists as a directory; otherwise screenshots go to
    // the current folder.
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

fs::path NextScreenshotPath(const fs::path& folder) {
    unsigned highest = 0;
    std::error_code error;
    // If the folder cannot be listed, the loop runs zero times and the first name,
    // newsmag_0001.png, is used.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        highest = std::max(highest, ScreenshotNumber(entry.path().filename().string()));
    }
    char name[32];
    // Gaps are not filled: after newsmag_0003 and newsmag_0041 comes newsmag_0042. %04u pads to
    // four digits, and wider numbers just grow longer.
    std::snprintf(name, sizeof name, "newsmag_%04u.png", highest + 1);
    return folder / name;
}

fs::path SaveScreenshot(const fs::path& folder, const std::vector<std::uint8_t>& rgb) {
    const fs::path path = NextScreenshotPath(folder);
    WriteRgbPng(path.string(), kScreenWidth, kScreenHeight, rgb);
    return path;
}

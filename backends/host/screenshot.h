// Screenshots of the desktop edition: the 320 x 200 picture as the program
// shows it, saved as a numbered PNG file (newsmag_0001.png, ...).
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// Why a screenshot was not saved, naming the folder or file.
struct ScreenshotError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Looks up an environment variable; null when unset.
using EnvLookup = const char* (*)(const char* name);

// Where screenshots go: `chosen` (--screenshot-dir) when given; otherwise
// the reader's pictures folder (XDG_PICTURES_DIR, from the environment or
// from user-dirs.dirs in the XDG configuration folder), else ~/Pictures,
// when it exists (neither is ever created); otherwise the working folder.
std::filesystem::path ScreenshotFolder(const std::string& chosen, EnvLookup env);

// What is wrong with a folder given for screenshots, or nothing.
std::string ScreenshotFolderProblem(const std::string& folder);

// The largest number a screenshot's name takes.
inline constexpr std::uint32_t kLastScreenshotNumber = 0xFFFFFFFFu;

// The number after the highest newsmag_NNNN.png in `folder`; throws when
// the folder cannot be listed (a number taken could not be seen) or the
// highest is kLastScreenshotNumber.
std::uint32_t NextScreenshotNumber(const std::filesystem::path& folder);

// Saves a PNG file's bytes as newsmag_NNNN.png in `folder`, the first
// number from `number` on whose name is free: each file is created
// exclusively, so two programs saving at once never share a name. Returns
// its path; throws when it cannot.
std::filesystem::path SaveScreenshotFile(const std::filesystem::path& folder, std::uint32_t number,
                                         const std::string& bytes);

// Saves 320 x 200 pixels of red, green and blue as the next numbered file
// in `folder` and returns its path; throws ScreenshotError when it cannot.
std::filesystem::path SaveScreenshot(const std::filesystem::path& folder, const std::vector<std::uint8_t>& rgb);

// Screenshots of the desktop edition: the 320 x 200 picture as the program
// shows it, saved as a numbered PNG file (newsmag_0001.png, ...).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Looks up an environment variable; null when unset.
using EnvLookup = const char* (*)(const char* name);

// Where screenshots go: `chosen` (--screenshot-dir) when given; otherwise
// the reader's pictures folder (XDG_PICTURES_DIR, from the environment or
// from user-dirs.dirs in the XDG configuration folder) when it exists;
// otherwise the working folder.
std::filesystem::path ScreenshotFolder(const std::string& chosen, EnvLookup env);

// What is wrong with a folder given for screenshots, or nothing.
std::string ScreenshotFolderProblem(const std::string& folder);

// The first newsmag_NNNN.png after the highest number already in `folder`.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder);

// Saves 320 x 200 pixels of red, green and blue as the next numbered file
// in `folder` and returns its path; throws PngError when it cannot.
std::filesystem::path SaveScreenshot(const std::filesystem::path& folder, const std::vector<std::uint8_t>& rgb);

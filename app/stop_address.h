// How a stop of the magazine is addressed: its path ("releases/tracks-1995/3")
// is made of the words of the labels that open it, and its file name is
// the path with hyphens for slashes. The map makes them, and the page
// checks refuse labels whose stops would share a path or a file name, or
// get an empty word, so both stay unique.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// "TRACKS 1995" -> "tracks-1995": lower case, words joined by hyphens;
// anything but ASCII letters and digits separates words.
inline std::string AddressWord(std::string_view label) {
    std::string word;
    for (const char c : label) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (c >= 'A' && c <= 'Z') {
            word += static_cast<char>(c - 'A' + 'a');
        } else if (kept) {
            word += c;
        } else if (!word.empty() && word.back() != '-') {
            word += '-';
        }
    }
    while (!word.empty() && word.back() == '-') word.pop_back();
    return word;
}

// "releases/tracks-1995/3" -> "releases-tracks-1995-3".
inline std::string AddressFileName(std::string path) {
    std::replace(path.begin(), path.end(), '/', '-');
    return path;
}

// The main menu's path.
inline constexpr std::string_view kMainMenuAddress = "main";

// A stop's path from its address as the page writes it,
// "#/releases/tracks-1995/3"; the path alone is taken as well.
inline std::string_view PathOfAddress(std::string_view address) {
    return address.starts_with("#/") ? address.substr(2) : address;
}

// The editable palette: a text file of 256 lines "INDEX RED GREEN BLUE",
// components 0..63, every index exactly once, in any order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kPaletteEntries = 256;
inline constexpr std::size_t kPaletteBytes = 3 * kPaletteEntries;

// The 768-byte palette resource; throws AssetError.
std::vector<std::uint8_t> ConvertPaletteText(const std::string& path);
// The same for the text of a palette; path names it in messages.
std::vector<std::uint8_t> PaletteFromText(const std::string& path, std::string_view text);
// The line of a palette's text that defines the entry, for messages about
// its colour; 0 when none does.
int PaletteEntryLine(std::string_view text, int entry);

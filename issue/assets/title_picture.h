// The title picture: an indexed PNG of 164 x 200 pixels whose PLTE is the
// picture's own palette; and the icon's picture, the same kind of file at
// 100 x 100, its sun disc drawn round in square pixels (the title draws its
// disc for a 4:3 screen).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kTitleWidth = 164;
inline constexpr int kTitleHeight = 200;
// The image record (two size words and the pixels) padded with zero bytes.
inline constexpr std::size_t kTitleBlockBytes = 33000;
inline constexpr int kIconArtSize = 100;

struct TitleResources {
    std::vector<std::uint8_t> picture;  // kTitleBlockBytes
    std::vector<std::uint8_t> palette;  // 768 bytes, 6-bit components
};

// Throws AssetError or PngError.
TitleResources ConvertTitlePicture(const std::string& path);
// The icon's picture: its pixels row after row (kIconArtSize squared, no
// size words) and its palette. Throws as ConvertTitlePicture.
TitleResources ConvertIconPicture(const std::string& path);
// The same for the bytes of the PNG file; path names it in messages.
TitleResources TitlePictureFromPng(const std::string& path, std::string_view bytes);

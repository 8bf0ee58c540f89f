// A host's own messages over the picture (the live preview's faults): a dark
// band across the bottom with light text in the PC's 8 x 8 font. It is drawn
// on the picture that the host presents, never into video memory, so the
// program and its screenshots know nothing of it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The band's rows of text: each line (UTF-8) in the band's characters, a
// replacement for any it cannot show, broken after a space where it can be,
// 40 characters a row; at most kMessageBandRows, the last then saying that
// there is more.
inline constexpr int kMessageBandRows = 12;
std::vector<std::string> MessageBandRows(std::span<const std::string> lines);

// Draws the lines' band onto a 320 x 200 picture, `channels` bytes a pixel
// (R, G, B first), `pitch` bytes a row. No lines: nothing is drawn.
void DrawMessageBand(std::uint8_t* pixels, int channels, int pitch, std::span<const std::string> lines);

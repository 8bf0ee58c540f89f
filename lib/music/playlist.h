// A soundtrack's playlist, as an editor writes it (music/playlist.txt): one
// tune a line, in the order they play, after the last the first again.
//
//   # FILE | TIMES | TITLE | COMPOSER
//   neon_jetty.xm | 2 | Neon Jetty | Kestrel
//
// '#' starts a comment line, blank lines are skipped, the fields are
// separated by '|' with the spaces around them trimmed. FILE is a plain
// file name beside the playlist, TIMES how often the tune plays through
// before the next (1 to 99), TITLE and COMPOSER printable text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr int kMostPlays = 99;
// Longer than any title or name a reader needs to see.
inline constexpr std::size_t kLongestTuneText = 60;

struct Tune {
    std::string file;
    int times = 1;
    std::string title;
    std::string composer;
    std::string module;  // the module file's bytes, filled by whoever reads it
};

struct PlaylistProblem {
    int line = 0;
    std::string message;
};

// The tunes of every good line (without their modules); every problem as
// its line's number and what is wrong.
std::vector<Tune> ParsePlaylist(std::string_view text, std::vector<PlaylistProblem>& problems);

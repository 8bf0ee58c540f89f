/*
 * Parses a playlist line by line into Tunes: each line is trimmed of spaces, tabs and carriage
 * returns, blank and '#' lines are skipped, and the rest are split on '|' into four fields. Checks
 * run FILE, TIMES, TITLE, COMPOSER and only a line's first problem is recorded, with its 1-based
 * line number; a line with a problem adds no tune and parsing goes on.
 */
#include "lib/music/playlist.h"

#include "lib/cli/decimal_number.h"
#include "lib/cli/quoted_text.h"

namespace {

constexpr NumberRule kTimesRule{1, kMostPlays, false, 2};

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    // An all-blank text gives an empty view; otherwise " ab \r" gives "ab".
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t bar = line.find('|');
        // substr with npos takes the rest, so the last field is the text after the final bar;
        // "a||b" gives three fields, the middle one empty.
        fields.push_back(Trimmed(line.substr(0, bar)));
        if (bar == std::string_view::npos) return fields;
        line.remove_prefix(bar + 1);
    }
}

// A plain name of a file beside the playlist: no folder, nothing hidden.
std::string FileProblem(std::string_view file) {
    if (file.empty()) return "the tune's FILE is empty";
    // file[0] is read only after the empty check; a leading '.' refuses hidden names and "." and
    // ".." alike.
    if (file.find('/') != std::string_view::npos || file.find('\\') != std::string_view::npos || file[0] == '.')
        return "the tune's FILE " + QuotedText(file) + " is no plain file name in music/ (no '/', not '.' first)";
    for (const char c : file) {
        // Cast to unsigned char so bytes above 0x7f, such as UTF-8, are not taken for control
        // characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "the tune's FILE " + QuotedText(file) + " has a control character";
    }
    return "";
}

// Text a reader sees: not empty, no control characters, not too long.
std::string TextProblem(std::string_view text, const char* what) {
    const std::string field(what);
    if (text.empty()) return "the tune's " + field + " is empty";
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "the tune's " + field + " " + QuotedText(text) + " has a control character";
    }
    if (text.size() > kLongestTuneText)
        return "the tune's " + field + " is longer than " + std::to_string(kLongestTuneText) + " characters";
    return "";
}

}  // namespace

std::vector<Tune> ParsePlaylist(std::string_view text, std::vector<PlaylistProblem>& problems) {
    std::vector<Tune> tunes;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank and comment lines are counted too, so number matches the line an editor sees.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.size() != 4) {
            problems.push_back({number, "expected FILE | TIMES | TITLE | COMPOSER, found " +
                                            std::to_string(fields.size()) + " field" +
                                            (fields.size() == 1 ? "" : "s")});
            continue;
        }
        // TIMES is parsed here but reported only once FILE has passed.
        const DecimalNumber times = ParseNumber(fields[1], kTimesRule);
        std::string problem = FileProblem(fields[0]);
        if (problem.empty() && !times.Valid())
            problem = "TIMES " + QuotedText(fields[1]) + " is no number from 1 to " + std::to_string(kMostPlays);
        if (problem.empty()) problem = TextProblem(fields[2], "TITLE");
        if (problem.empty()) problem = TextProblem(fields[3], "COMPOSER");
        if (!problem.empty()) {
            problems.push_back({number, std::move(problem)});
            continue;
        }
        tunes.push_back({std::string(fields[0]), static_cast<int>(times.value), std::string(fields[2]),
                         std::string(fields[3]), {}});
    }
    return tunes;
}

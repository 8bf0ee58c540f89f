/*
 * Implements the line syntax shared by the page files and the catalogue. ForEachLine walks a
 * file's text and hands each numbered line onward, SplitLine cuts a line into fields and an
 * optional text, and NumberField turns a field into a checked number. CrAloneProblem checks a
 * whole file's first line end; NonAsciiProblem checks one line.
 */
#include "issue/pages/source_lines.h"

#include <algorithm>
#include <cstdio>

#include "lib/cli/quoted_text.h"

LineParts SplitLine(std::string_view line) {
    LineParts parts;
    const std::size_t bar = line.find('|');
    const std::size_t hash = line.find('#');
    std::string_view head = line;
    // A '#' before any '|' makes the rest of the line a comment, text included; a '#' after the
    // '|' stays in the text. When no '#' is found, hash is npos and never below bar. Example: "row
    // 3 # note | hi" gives the fields row and 3 and no text.
    if (hash < bar) {
        head = line.substr(0, hash);
    } else if (bar != std::string_view::npos) {
        head = line.substr(0, bar);
        parts.text = line.substr(bar + 1);
    }
    std::size_t pos = 0;
    while (pos < head.size()) {
        pos = head.find_first_not_of(" \t", pos);
        if (pos == std::string_view::npos) break;
        // The min turns npos into the end of head, so the last field ends there; fields are never
        // empty.
        const std::size_t stop = std::min(head.find_first_of(" \t", pos), head.size());
        parts.fields.push_back(head.substr(pos, stop - pos));
        pos = stop;
    }
    return parts;
}

void ForEachLine(std::string_view text,
                 const std::function<void(int number, std::string_view line)>& each) {
    int number = 0;
    std::size_t pos = 0;
    // A final LF ends the last line without starting another: "a\n" is one line, "a\n\nb" three,
    // and empty text calls each never.
    while (pos < text.size()) {
        const std::size_t newline = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, newline - pos);
        // Only one CR right before the LF is dropped; other CRs stay in the line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        each(++number, line);
        pos = newline + 1;
    }
}

std::string CrAloneProblem(std::string_view text) {
    const std::size_t end = text.find_first_of("\r\n");
    // Only the first line end is looked at. substr is used rather than indexing, so a CR as the
    // file's last byte compares an empty view and is reported.
    if (end == std::string_view::npos || text[end] == '\n' || text.substr(end + 1, 1) == "\n") return {};
    return "the first line ends in a carriage return alone (classic Mac OS line ends); "
           "save the file with LF or CR LF line ends";
}

std::string NonAsciiProblem(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        // The position is counted from 1: a 0xC3 at index 11 reads "byte 12".
        if (byte <= 127) continue;
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", byte);
        // "Column" in messages is the screen's; this is a place in the file.
        return "byte " + std::to_string(i + 1) + " of the line, " + std::string(hex) +
               ", is not ASCII; page files are plain ASCII";
    }
    return {};
}

std::optional<int> NumberField(std::string_view what, std::string_view field, std::string& problem) {
    const DecimalNumber number = ParseNumber(field, kPageNumberRule);
    switch (number.problem) {
    // The rule limits the value to the 16-bit range, so the cast to int keeps it.
    case DecimalNumber::Problem::kNone: return static_cast<int>(number.value);
    case DecimalNumber::Problem::kNotANumber:
        problem = std::string(what) + " " + QuotedText(field) + " is not a number";
        break;
    case DecimalNumber::Problem::kOutsideRange:
        problem = std::string(what) + " " + QuotedText(field) + " is outside " + std::to_string(kSmallestNumber) +
                  ".." + std::to_string(kLargestNumber);
        break;
    }
    return std::nullopt;
}

bool StartsLikeANumber(std::string_view field) {
    // Reads front(), so field must not be empty; SplitLine never yields an empty field.
    const char first = field.front();
    return (first >= '0' && first <= '9') || first == '-' || first == '+';
}

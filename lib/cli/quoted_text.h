// Offending text quoted in a message: between single quotes, with control
// bytes, bytes past ASCII and the backslash escaped (\r, \t, \x1b, \\) and
// cut after a readable length, so that a message shows exactly what is
// wrong without steering the terminal or flooding it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kQuotedTextLength = 40;

// 'text', or 'its start'... when shown whole it would take more than
// maxLength characters between the quotes.
std::string QuotedText(std::string_view text, std::size_t maxLength = kQuotedTextLength);

// A name from outside (a file's path, a menu's or a sequence's name) as a
// message shows it: as it is when it is plain text (UTF-8 without control
// characters, direction overrides, quotes or backslashes), so that the usual
// names read as always and "café.txt" as itself; else quoted as QuotedText
// quotes it, whole.
std::string ShownName(std::string_view name);

// Typed characters in the program's character set, code page 437.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The code page 437 byte for a Unicode character, if the page has one.
// Control characters have none.
std::optional<std::uint8_t> ToCodePage437(char32_t character);

// The characters of a UTF-8 string that code page 437 can show, in order;
// the others (and malformed bytes) are skipped.
std::vector<std::uint8_t> Utf8ToCodePage437(std::string_view utf8);

// The characters of a UTF-8 string; each malformed byte is U+FFFD.
std::u32string Utf8Characters(std::string_view utf8);

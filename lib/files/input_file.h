// Reading an input file whole: a replay script, a page file, the artwork.
// Refuses what is not a file to read (a directory, a closed standard input,
// a device that fails) and anything larger than a limit, so that a wrong
// path such as /dev/zero ends with a message instead of eating the memory.
#pragma once

#include <cstddef>
#include <string>

// Far more than any script, page file or palette needs.
inline constexpr std::size_t kTextInputLimit = 4u << 20;

struct InputFile {
    std::string text;
    std::string error;    // why it was not read ("Is a directory"); empty when read
    bool opened = false;  // false when the error came from opening it
};

// path "-" reads standard input.
InputFile ReadInputFile(const std::string& path, std::size_t limit);

// "cannot open the file: REASON" or "cannot read the file: REASON", to
// follow "PATH: " in a message.
std::string FailureText(const InputFile& input);

// Reading an input file whole: a replay script, a page file, the artwork.
// Refuses what is not a file to read (a directory, a closed standard input,
// a device that fails) and anything larger than a limit, so that a wrong
// path such as /dev/zero ends with a message instead of eating the memory.
// The files of a folder from someone else are read more strictly still:
// regular files only, never through a link, never waited on, and all of
// them together within a budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Far more than any script, page file or palette needs.
inline constexpr std::size_t kTextInputLimit = 4u << 20;

struct InputFile {
    std::string text;
    std::string error;    // why it was not read ("Is a directory"); empty when read
    bool opened = false;  // false when the error came from opening it
};

// Anything that reads: standard input for "-", a pipe, a device.
InputFile ReadInputFile(const std::string& path, std::size_t limit);

// A regular file only (a link to one is followed): a named pipe, a device
// or a socket is refused at once, without waiting for a writer.
InputFile ReadRegularFile(const std::string& path, std::size_t limit);

// What the files of one folder may take together; each file read takes
// its share, so that many files (or many links to one) cannot add up to
// more than the whole may hold.
struct FolderBudget {
    std::uint64_t bytes = 0;  // all files together
    std::size_t files = 0;
    std::uint64_t bytesRead = 0;
    std::size_t filesRead = 0;
};

// An entry of such a folder: a regular file that is no symbolic link, under
// its own limit and within the budget, checked before its bytes are read.
InputFile ReadFolderFile(const std::string& path, std::size_t limit, FolderBudget& budget);

// "cannot open the file: REASON" or "cannot read the file: REASON", to
// follow "PATH: " in a message.
std::string FailureText(const InputFile& input);

#include "lib/files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// "4 MiB" for whole mebibytes, else "1000 bytes".
std::string ByteCountText(std::uint64_t bytes) {
    return bytes % (1u << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

std::string OverLimitText(std::size_t limit) { return "it is larger than " + ByteCountText(limit) + ", the limit"; }

// Reads to the end, or one byte past the limit; returns an error (overLimit
// past the limit) or "".
std::string ReadAll(int fd, std::size_t limit, std::string& text, const std::string& overLimit) {
    char buffer[1 << 16];
    while (true) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            return errno == EBADF ? "it is closed" : std::strerror(errno);
        }
        if (count == 0) return {};
        if (text.size() + static_cast<std::size_t>(count) > limit) {
            return overLimit;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

// Why a file of this type is no regular file, or "" for a regular file.
std::string NotRegularText(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    if (S_ISFIFO(mode)) return "it is a named pipe, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is a device, not a regular file";
}

enum class Links { kFollow, kRefuse };

// Opens without waiting (a named pipe would wait for a writer for ever),
// takes a regular file only, then reads it under the limit and the budget.
InputFile ReadRegular(const std::string& path, std::size_t limit, Links links, FolderBudget* budget) {
    InputFile input;
    if (budget != nullptr && budget->filesRead >= budget->files) {
        input.error = "the folder holds more than " + std::to_string(budget->files) + " files to read, the limit";
        return input;
    }
    if (budget != nullptr) ++budget->filesRead;
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::kRefuse ? O_NOFOLLOW : 0);
    const int fd = open(path.c_str(), flags);
    if (fd < 0) {
        struct stat status {};
        if (errno == ELOOP && links == Links::kRefuse) {
            input.error = "it is a symbolic link, not a regular file";
        } else if (errno == ENXIO && stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) {
            input.error = NotRegularText(status.st_mode);  // what open() says of a socket is no help
        } else {
            input.error = std::strerror(errno);
        }
        return input;
    }
    input.opened = true;
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        input.error = std::strerror(errno);
    } else {
        input.error = NotRegularText(status.st_mode);
    }
    // The size first, so that nothing is read of a file that cannot fit.
    std::string overLimit = OverLimitText(limit);
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (input.error.empty() && size > limit) input.error = overLimit;
    if (input.error.empty() && budget != nullptr) {
        const std::uint64_t left = budget->bytes - budget->bytesRead;
        if (left < limit) {
            overLimit = "the folder's files come to more than " + ByteCountText(budget->bytes) + ", the limit";
            limit = static_cast<std::size_t>(left);
            if (size > left) input.error = overLimit;
        }
    }
    // A regular file never blocks; clearing the flag keeps reads plain.
    if (input.error.empty() && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) input.error = std::strerror(errno);
    if (input.error.empty()) input.error = ReadAll(fd, limit, input.text, overLimit);
    close(fd);
    if (budget != nullptr) budget->bytesRead += input.text.size();
    if (!input.error.empty()) input.text.clear();
    return input;
}

}  // namespace

InputFile ReadInputFile(const std::string& path, std::size_t limit) {
    InputFile input;
    if (path == "-") {
        input.opened = true;
        input.error = ReadAll(STDIN_FILENO, limit, input.text, OverLimitText(limit));
    } else {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            input.error = std::strerror(errno);
            return input;
        }
        input.opened = true;
        input.error = ReadAll(fd, limit, input.text, OverLimitText(limit));
        close(fd);
    }
    if (!input.error.empty()) input.text.clear();
    return input;
}

InputFile ReadRegularFile(const std::string& path, std::size_t limit) {
    return ReadRegular(path, limit, Links::kFollow, nullptr);
}

InputFile ReadFolderFile(const std::string& path, std::size_t limit, FolderBudget& budget) {
    return ReadRegular(path, limit, Links::kRefuse, &budget);
}

std::string FailureText(const InputFile& input) {
    return (input.opened ? "cannot read the file: " : "cannot open the file: ") + input.error;
}

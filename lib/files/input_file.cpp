#include "lib/files/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string LimitText(std::size_t limit) {
    return limit % (1u << 20) == 0 ? std::to_string(limit >> 20) + " MiB"
                                   : std::to_string(limit) + " bytes";
}

// Reads to the end, or one byte past the limit; returns an error or "".
std::string ReadAll(int fd, std::size_t limit, std::string& text) {
    char buffer[1 << 16];
    while (true) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            return errno == EBADF ? "it is closed" : std::strerror(errno);
        }
        if (count == 0) return {};
        if (text.size() + static_cast<std::size_t>(count) > limit) {
            return "it is larger than " + LimitText(limit) + ", the limit";
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

}  // namespace

InputFile ReadInputFile(const std::string& path, std::size_t limit) {
    InputFile input;
    if (path == "-") {
        input.opened = true;
        input.error = ReadAll(STDIN_FILENO, limit, input.text);
    } else {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            input.error = std::strerror(errno);
            return input;
        }
        input.opened = true;
        input.error = ReadAll(fd, limit, input.text);
        close(fd);
    }
    if (!input.error.empty()) input.text.clear();
    return input;
}

std::string FailureText(const InputFile& input) {
    return (input.opened ? "cannot read the file: " : "cannot open the file: ") + input.error;
}

/*
 * Writes through a mkstemp temporary beside the target and renames it over the target. The result
 * gets the mode of the regular file it replaces, or 0666 less the umask for a new one.
 */
#include "tools/common/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string Failure(const char* reason) {
    return std::string("cannot write the file: ") + reason;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = write(fd, text.data(), text.size());
        // A write interrupted by a signal is retried; a short write drops what went out and loops
        // for the rest.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// mkstemp makes the file private; an output is as readable as any file
// the user creates.
mode_t NewFileMode() {
    // The umask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string WriteOutputFile(const std::string& path, std::string_view text) {
    struct stat existing {};
    // lstat does not follow a link, so a link at path counts as existing and not regular, and is
    // refused.
    const bool exists = lstat(path.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) return Failure(std::strerror(errno));
    if (exists && !S_ISREG(existing.st_mode)) {
        return Failure("it exists and is not a regular file");
    }

    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return Failure(std::strerror(errno));
    const mode_t mode = exists ? existing.st_mode & 07777 : NewFileMode();
    int error = 0;
    if (!WriteAll(fd, text) || fchmod(fd, mode) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    // Rename comes only after the write, the mode change and close have all succeeded; the first
    // errno recorded is the one reported.
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error == 0) return {};
    unlink(temporary.c_str());
    return Failure(std::strerror(error));
}

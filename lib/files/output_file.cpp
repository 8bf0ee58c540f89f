/*
 * Writes outputs through a temporary beside each target: WriteTemporary checks the target, makes a
 * unique file with mkstemp, writes it and gives it the right permission bits, and PutInPlace
 * renames it over the target. WriteOutputFile does both at once; OutputSet keeps each Add's path
 * and temporary in staged_ until Commit renames them, and its destructor unlinks any still staged.
 */
#include "lib/files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string Failure(const char* reason) {
    return std::string("cannot write the file: ") + reason;
}

// Loops because write may take only part of the text; EINTR retries, and on any other failure
// errno is left for the caller.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = write(fd, text.data(), text.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// mkstemp makes the file private; an output is as readable as any file
// the user creates.
mode_t NewFileMode() {
    // The umask can only be read by setting it, so it is set to 0 and put back at once; with a
    // mask of 022 the mode is 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Writes text to a new temporary beside path, named in `temporary`.
// Returns "" or "cannot write the file: REASON", with no temporary left.
std::string WriteTemporary(const std::string& path, std::string_view text, std::string& temporary) {
    struct stat existing {};
    const bool exists = lstat(path.c_str(), &existing) == 0;
    // lstat, not stat, so a symbolic link at path is refused below as not regular; a missing name
    // is the only lstat failure that goes on.
    if (!exists && errno != ENOENT) return Failure(std::strerror(errno));
    if (exists && !S_ISREG(existing.st_mode)) {
        return Failure("it exists and is not a regular file");
    }

    temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return Failure(std::strerror(errno));
    // 07777 keeps the replaced file's permission, setuid, setgid and sticky bits and drops its
    // type bits.
    const mode_t mode = exists ? existing.st_mode & 07777 : NewFileMode();
    int error = 0;
    if (!WriteAll(fd, text) || fchmod(fd, mode) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0) return {};
    unlink(temporary.c_str());
    return Failure(std::strerror(error));
}

// Renames the temporary over path; returns "" or the failure, with the
// temporary removed.
std::string PutInPlace(const std::string& temporary, const std::string& path) {
    if (std::rename(temporary.c_str(), path.c_str()) == 0) return {};
    const int error = errno;
    unlink(temporary.c_str());
    return Failure(std::strerror(error));
}

}  // namespace

std::string WriteOutputFile(const std::string& path, std::string_view text) {
    std::string temporary;
    if (std::string error = WriteTemporary(path, text, temporary); !error.empty()) return error;
    return PutInPlace(temporary, path);
}

OutputSet::~OutputSet() {
    for (const Staged& file : staged_) unlink(file.temporary.c_str());
}

std::string OutputSet::Add(const std::string& path, std::string_view text) {
    std::string temporary;
    if (std::string error = WriteTemporary(path, text, temporary); !error.empty()) return path + ": " + error;
    staged_.push_back({path, std::move(temporary)});
    return {};
}

std::string OutputSet::Commit() {
    std::string problem;
    for (const Staged& file : staged_) {
        // Once one rename fails, every later temporary is only unlinked, so none is left behind
        // once staged_ is cleared.
        if (!problem.empty()) {
            unlink(file.temporary.c_str());
        } else if (std::string error = PutInPlace(file.temporary, file.path); !error.empty()) {
            problem = file.path + ": " + error;
        }
    }
    staged_.clear();
    return problem;
}

int CreateNewFileAt(int folder, const std::string& name, std::string_view text) {
    const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int error = 0;
    if (!WriteAll(fd, text)) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    // Reached only after this call created the name, since an existing name fails the O_EXCL open
    // before anything is written.
    if (error != 0) unlinkat(folder, name.c_str(), 0);
    return error;
}

int CreateNewFile(const std::string& path, std::string_view text) { return CreateNewFileAt(AT_FDCWD, path, text); }

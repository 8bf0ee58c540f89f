// Writing a tool's output files. Each text goes to a temporary file beside
// its output, with a name no one can guess, which is renamed over the
// output once complete: a stopped or failed run never leaves a truncated
// file, and the temporary is removed on every failure. An output that
// exists and is not a regular file (a device such as /dev/null, a
// directory, a symbolic link) is left alone and refused, so nothing is
// ever written through a link.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Returns "" when written, else "cannot write the file: REASON", to follow
// "PATH: ".
std::string WriteOutputFile(const std::string& path, std::string_view text);

// Outputs that appear together or not at all: every text is written to its
// temporary first, and only once all are complete are they renamed into
// place. A failure before that, or a set destroyed before Commit, removes
// the temporaries and leaves every output as it was.
class OutputSet {
public:
    OutputSet() = default;
    ~OutputSet();
    OutputSet(const OutputSet&) = delete;
    OutputSet& operator=(const OutputSet&) = delete;

    // Returns "" or "PATH: cannot write the file: REASON".
    std::string Add(const std::string& path, std::string_view text);
    // Renames every temporary over its output. Returns "" or, for the first
    // that cannot be, "PATH: cannot write the file: REASON"; the outputs
    // renamed before it stay, the temporaries after it are removed.
    std::string Commit();

private:
    struct Staged {
        std::string path;
        std::string temporary;
    };
    std::vector<Staged> staged_;
};

// Creates path, which must not exist yet: O_EXCL, so that two writers never
// take the same name. Writes text into it and removes it again when that
// fails. Returns 0 or the errno value (EEXIST when the name is taken).
int CreateNewFile(const std::string& path, std::string_view text);
// The same for name in the open folder (a descriptor): a writer that holds
// its folder open cannot be led elsewhere by a link put in its way.
int CreateNewFileAt(int folder, const std::string& name, std::string_view text);

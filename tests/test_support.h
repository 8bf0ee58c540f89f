// Helpers shared by the tests.
#pragma once

#include <cstdint>
#include <string>

#include "backends/headless/headless_platform.h"

// A headless machine made the current platform for the test's lifetime, in
// mode 13h, for tests that draw without running the whole program.
class TestMachine {
public:
    explicit TestMachine(bool mousePresent = true);
    ~TestMachine();
    TestMachine(const TestMachine&) = delete;
    TestMachine& operator=(const TestMachine&) = delete;

    HeadlessPlatform machine;
    std::uint8_t Pixel(int x, int y) const { return machine.Video()[y * 320 + x]; }
};

// A file of the source tree, for tests that read the editable sources.
std::string SourcePath(const std::string& relative);

#include <functional>

#include "backends/headless/replay.h"
#include "dos/runtime.h"

// Runs the whole magazine under a replay script (which must parse).
ReplayResult RunMagazine(const std::string& script, bool mousePresent = true);

// The snapshot of that name; fails the test when there is none.
const Snapshot& SnapshotNamed(const ReplayResult& result, const std::string& name);

// Runs the magazine with a handler that is called each time it settles; the
// handler gives input to the machine or returns false to stop the run.
RunResult RunMagazineWith(HeadlessPlatform& machine, const std::function<bool(int settle)>& onSettled);

#include <filesystem>

// A new folder in the temporary directory, removed with all it holds when
// the test ends.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

std::string FileText(const std::filesystem::path& path);

/*
 * Shared test helpers: a headless machine made the global platform, paths into the source tree,
 * and magazine runs driven by a replay script or by a callback at each settle. Snapshots are
 * looked up by name, and a temporary folder is removed on destruction.
 */
#include "tests/test_support.h"

#include "dos/runtime.h"

TestMachine::TestMachine(bool mousePresent) : machine(mousePresent) {
    SetThePlatform(&machine);
    machine.SetVideoMode(kMode13);
}

// Clearing the platform leaves nothing pointing at the machine once it is destroyed.
TestMachine::~TestMachine() { SetThePlatform(nullptr); }

std::string SourcePath(const std::string& relative) {
    return std::string(NEWSMAG_SOURCE_DIR) + "/" + relative;
}

#include <gtest/gtest.h>

#include "app/magazine.h"

ReplayResult RunMagazine(const std::string& script, bool mousePresent) {
    const ParsedScript parsed = ParseScript(script, "test-script");
    EXPECT_EQ(parsed.error, "");
    ReplayOptions options;
    options.mousePresent = mousePresent;
    return Replay(parsed.commands, options, MagazineMain);
}

const Snapshot& SnapshotNamed(const ReplayResult& result, const std::string& name) {
    for (const Snapshot& snap : result.snapshots) {
        if (snap.name == name) return snap;
    }
    ADD_FAILURE() << "no snapshot " << name;
    // A failed lookup still returns a valid reference, to an empty snapshot, so the caller can go
    // on.
    static const Snapshot none;
    return none;
}

RunResult RunMagazineWith(HeadlessPlatform& machine, const std::function<bool(int settle)>& onSettled) {
    int settles = 0;
    machine.SetIdleHandler([&] {
        // settles counts from 0. Returning false halts the program from inside the idle callback.
        if (!onSettled(settles++)) HaltProgram();
    });
    return RunProgram(machine, MagazineMain);
}

#include <stdlib.h>

#include <fstream>
#include <sstream>

ScratchFolder::ScratchFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "newsmag_test_XXXXXX").string();
    // mkdtemp fills in the XXXXXX of the buffer in place, hence the mutable name.data().
    if (mkdtemp(name.data()) == nullptr) ADD_FAILURE() << "cannot make a scratch folder";
    path_ = name;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing if removal fails.
    std::filesystem::remove_all(path_, ignored);
}

std::string FileText(const std::filesystem::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

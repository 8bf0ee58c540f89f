// Helpers shared by the tests.
#pragma once

#include <cstdint>
#include <string>

#include "platform/headless/headless_platform.h"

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

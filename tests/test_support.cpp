#include "tests/test_support.h"

#include "platform/runtime.h"

TestMachine::TestMachine(bool mousePresent) : machine(mousePresent) {
    SetThePlatform(&machine);
    machine.SetVideoMode(kMode13);
}

TestMachine::~TestMachine() { SetThePlatform(nullptr); }

std::string SourcePath(const std::string& relative) {
    return std::string(NEWSMAG_SOURCE_DIR) + "/" + relative;
}

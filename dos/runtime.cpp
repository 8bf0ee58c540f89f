#include "dos/runtime.h"

#include <memory>
#include <unordered_map>

namespace {

// Thrown by EndProgram and HaltProgram; caught only by RunProgram.
struct ProgramEnded {
    int exitCode;
};
struct ProgramHalted {};

Platform* currentPlatform = nullptr;
ExitProcedure exitProc = nullptr;
std::size_t heapSize = kDefaultHeapSize;
std::size_t heapInUse = 0;
// Every block handed out and not yet released, with its size; what is left
// at the end of a run goes back, as DOS takes a program's memory back.
std::unordered_map<std::uint8_t*, std::pair<std::unique_ptr<std::uint8_t[]>, std::size_t>> heapBlocks;

void RunExitChain() {
    // A procedure may link an earlier one back into the head; keep going
    // until the head stays empty.
    while (ExitProcedure procedure = exitProc) {
        exitProc = nullptr;
        procedure();
    }
}

}  // namespace

Platform& ThePlatform() { return *currentPlatform; }
void SetThePlatform(Platform* platform) { currentPlatform = platform; }

ExitProcedure GetExitProc() { return exitProc; }
void SetExitProc(ExitProcedure procedure) { exitProc = procedure; }

void EndProgram(int exitCode) { throw ProgramEnded{exitCode}; }
void HaltProgram() { throw ProgramHalted{}; }

std::uint8_t* AllocateBlock(std::size_t size) {
    if (size > heapSize - heapInUse) EndProgram(kHeapOverflowExitCode);
    auto block = std::make_unique<std::uint8_t[]>(size == 0 ? 1 : size);
    std::uint8_t* address = block.get();
    heapBlocks.emplace(address, std::make_pair(std::move(block), size));
    heapInUse += size;
    return address;
}

void ReleaseBlock(std::uint8_t* block) {
    auto found = heapBlocks.find(block);
    if (found == heapBlocks.end()) return;  // not ours, or released already
    heapInUse -= found->second.second;
    heapBlocks.erase(found);
}

namespace {
void ReleaseAllBlocks() {
    heapBlocks.clear();
    heapInUse = 0;
}
}  // namespace

void SetHeapSize(std::size_t bytes) { heapSize = bytes; }
std::size_t HeapInUse() { return heapInUse; }

RunResult RunProgram(Platform& platform, void (*body)()) {
    Platform* previous = currentPlatform;
    currentPlatform = &platform;
    exitProc = nullptr;
    const InterruptRoutine savedBreakVector = platform.GetBreakVector();

    RunResult result;
    try {
        try {
            body();
            result = {true, 0};
        } catch (const ProgramEnded& ended) {
            result = {true, ended.exitCode};
        }
        // An exit procedure may itself end the program; the code it gives
        // then stands, as on the original run time.
        for (;;) {
            try {
                RunExitChain();
                break;
            } catch (const ProgramEnded& ended) {
                result = {true, ended.exitCode};
            }
        }
    } catch (const ProgramHalted&) {
        result = {false, 0};
        exitProc = nullptr;
    }

    platform.SetBreakVector(savedBreakVector);
    ReleaseAllBlocks();
    currentPlatform = previous;
    return result;
}

// The run time: program end with an exit code, the exit chain, and the heap
// that glyph blocks come from.
//
// Ending the program unwinds back to RunProgram instead of leaving the
// process, so a whole run can be repeated inside one test process.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dos/platform.h"

using ExitProcedure = void (*)();

// Head of the exit chain: empty (nullptr) or the most recently linked
// procedure, which puts its predecessor back before it returns.
ExitProcedure GetExitProc();
void SetExitProc(ExitProcedure procedure);

// Ends the program with the exit code: the exit chain runs, then RunProgram
// returns the code.
[[noreturn]] void EndProgram(int exitCode);

// Used by a backend that cannot let the program go on (a replay script ran
// out): unwinds without an exit code and without running the exit chain.
[[noreturn]] void HaltProgram();

// Run-time error 203, heap overflow.
inline constexpr int kHeapOverflowExitCode = 203;

// A heap block; ends the program with exit code 203 when the heap is full.
std::uint8_t* AllocateBlock(std::size_t size);
// Gives a block of AllocateBlock back; anything else is ignored.
void ReleaseBlock(std::uint8_t* block);

// The heap's size for the next runs (tests shrink it); the default fits a
// real-mode program.
inline constexpr std::size_t kDefaultHeapSize = 400 * 1024;
void SetHeapSize(std::size_t bytes);
std::size_t HeapInUse();

struct RunResult {
    bool ended = false;  // false: halted by the backend before it ended
    int exitCode = 0;
};

// Runs body as one program on the platform: saves the interrupt vector
// that the program may change, runs the body, runs the exit chain at every
// end, restores the vector and reports how the run ended.
RunResult RunProgram(Platform& platform, void (*body)());

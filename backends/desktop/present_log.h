// An opt-in trace of the pictures the window shows, so that pacing, response
// and the cost of a frame can be measured from outside: with
// NEWSMAG_PRESENT_LOG set (to anything but empty or 0), each present writes
// one line to standard error,
//
//   present T_US LEVEL CPU_US
//
// T_US is the wall-clock time in microseconds since the epoch (comparable
// with `date +%s%6N`), LEVEL the sum of all 768 DAC components shown (0 for
// a black display), which rises step by step through a fade-in, CPU_US the
// processor time all of the program's threads (a software renderer's among
// them) have used so far, in microseconds.
//
// It is not in backends/host: what it times is the SDL window's presents
// and sound device (desktop_audio.cpp asks LogWanted too); the page is
// measured with the browser's own tools.
#pragma once

#include "pc/vga_adapter.h"

// Whether the environment variable is set to anything but empty or 0, as
// the opt-in traces are asked for.
bool LogWanted(const char* variable);

bool PresentLogWanted();

// `dac` is null when the display shows black.
void LogPresent(const DacTable* dac);

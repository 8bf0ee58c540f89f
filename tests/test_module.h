// A tiny tracker module made in code, for the tests of the music player:
// a 4-channel ProTracker file (M.K.) of one pattern, a looped square wave
// for an instrument, a few notes. Nothing taken from anywhere.
#pragma once

#include <string>

// At `speed` ticks a row and 125 BPM one row lasts speed * 882 frames at
// 44100 Hz; the pattern has 64 rows.
inline constexpr int kTestModuleRows = 64;
inline constexpr int kFramesPerTick = 882;

std::string TestModule(int speed = 1, const std::string& name = "test tune");

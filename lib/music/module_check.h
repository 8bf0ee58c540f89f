// What is wrong with a module file, as an editor can act on it: empty, too
// large, not a format the player reads, damaged or cut short, or playing
// for no time at all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Larger than any module of the kind a magazine plays (a few hundred KB).
inline constexpr std::size_t kModuleSizeLimit = 8u << 20;

// Empty when the player takes the module; else what is wrong, to follow
// "FILE: " in a message.
std::string ModuleProblem(std::string_view module);

// The generated C++ file that compiles the resources into the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct NamedResource {
    std::string name;  // the span's name in assets/resources.h
    std::vector<std::uint8_t> bytes;
};

// A translation unit defining one std::span<const std::uint8_t> per
// resource over a static array of its bytes.
std::string GenerateResourceSource(const std::vector<NamedResource>& resources);

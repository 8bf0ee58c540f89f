// One export of the reader's archive, shared by the tests of the exporter's
// parts, and what they compare it with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "lib/png/png_io.h"
#include "tests/test_support.h"
#include "app/magazine_map.h"
#include "tools/export/site.h"
#include "tools/export/tour.h"

inline std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One export for all tests of a program run, removed at the end.
class ExportedSite : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::filesystem::temp_directory_path() / ("newsmag-export-" + std::to_string(getpid()));
        WriteSite(dir_, TheMagazineMap(), RunTour(TheMagazineMap()));
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }

    static const MagazineMap& Map() { return TheMagazineMap(); }
    inline static std::filesystem::path dir_;
};

// Whether the exported picture shows exactly what the snapshot shows.
inline void ExpectSamePicture(const std::filesystem::path& file, const Snapshot& snap) {
    const IndexedImage image = ReadIndexedPng(file);
    ASSERT_EQ(image.pixels.size(), 64000u) << file;
    for (std::size_t i = 0; i < 64000; ++i) {
        const auto& colour = image.palette.at(image.pixels[i]);
        const bool same = image.pixels[i] == snap.frameBuffer[i] && colour[0] == snap.rgb[3 * i] &&
                          colour[1] == snap.rgb[3 * i + 1] && colour[2] == snap.rgb[3 * i + 2];
        ASSERT_TRUE(same) << file << " differs at " << i % 320 << "," << i / 320;
    }
}

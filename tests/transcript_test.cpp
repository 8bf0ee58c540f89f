// The transcript holds all page text.
#include <gtest/gtest.h>

#include <string>

#include "app/magazine_map.h"
#include "tools/export/transcript.h"

namespace {

TEST(Transcript, HoldsEveryPageLine) {
    const std::string transcript = Transcript(TheMagazineMap());
    for (const Stop& stop : TheMagazineMap().stops) {
        for (const PageLine& line : stop.lines) {
            // Each page line's text must appear somewhere in the one transcript string; a failure
            // names the stop's path and the line that is missing.
            EXPECT_NE(transcript.find(std::string(line.text)), std::string::npos) << stop.path << ": " << line.text;
        }
    }
}

}  // namespace

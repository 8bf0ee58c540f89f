// Feeds arbitrary text to the score converter: a score is either refused
// with one readable message and its line, or written as a module whose
// header names what the score holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/fuzz_require.h"
#include "tools/music/score_parser.h"
#include "tools/music/xm_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Score score = ParseScore(text);
        const std::string module = WriteXmModule(score);
        Require(module.rfind("Extended Module: ", 0) == 0);
        Require(module.size() > 336 && static_cast<std::uint8_t>(module[68]) == score.channels.size());
    } catch (const ScoreError& error) {
        Require(error.line >= 0);
        RequireReadableMessage(error.what(), 300);
    }
    return 0;
}

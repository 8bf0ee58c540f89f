// Feeds arbitrary text to the replay script parser. A script either parses
// into commands the machine can take or gives one readable message and no
// commands.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "backends/headless/replay_script.h"
#include "pc/mouse_driver.h"
#include "tests/fuzz/fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedScript parsed = ParseScript(text, "fuzz.txt");
    if (!parsed.error.empty()) {
        Require(parsed.commands.empty());
        RequireReadableMessage(parsed.error, 200);
        return 0;
    }
    for (const ScriptCommand& command : parsed.commands) {
        Require(command.x >= 0 && command.x <= kMouseMaxX);
        Require(command.y >= 0 && command.y <= kMouseMaxY);
        for (const Keystroke& key : command.keys) Require(key.ascii != 0 || key.scan != 0);
        if (command.kind == ScriptCommand::Kind::Snap) {
            Require(!command.name.empty() && command.name.front() != '.');
            Require(command.name.find('/') == std::string::npos);
        }
    }
    return 0;
}

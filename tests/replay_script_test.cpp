/*
 * Checks how ParseScript reads keys, clicks, comments and snapshots. Each of its errors must carry
 * the script name passed in and the line ("s:2:"), and must leave no commands. The last test runs
 * MagazineMain through Replay and checks that snapshots go to the onSnapshot callback in order.
 * None of them are kept in the result.
 */
#include <gtest/gtest.h>

#include "app/magazine.h"
#include "backends/headless/replay.h"
#include "backends/headless/replay_script.h"

namespace {

TEST(ReplayScript, KeysReadAsTheirCodes) {
    // Named keys, quoted characters and bare numbers may be mixed on one key line, and together
    // they make a single command.
    const ParsedScript parsed = ParseScript("key Esc Enter 'a' ' ' 200 Up F11 F12 Del\n", "s");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.commands.size(), 1u);
    const auto& keys = parsed.commands[0].keys;
    // Each pair is {ascii, scan}. Esc gives 27 with scan 1, Up gives ascii 0 with scan 72, and a
    // bare 200 or a quoted character gives that ascii with scan 0.
    const std::vector<std::pair<int, int>> expected = {{27, 1}, {13, 28}, {'a', 0}, {' ', 0}, {200, 0},
                                                       {0, 72}, {0, 133}, {0, 134}, {0, 83}};
    ASSERT_EQ(keys.size(), expected.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].ascii, expected[i].first) << i;
        EXPECT_EQ(keys[i].scan, expected[i].second) << i;
    }
}

TEST(ReplayScript, ClickIsAPressThenARelease) {
    // The full-line comment and the blank line give no command, and the inline comment is cut. The
    // click becomes two commands, a MoveAndPress then a Release, so with the snap there are three.
    const ParsedScript parsed = ParseScript("# comment\n\nclick 10 20  # inline\nsnap x\n", "s");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.commands.size(), 3u);
    EXPECT_EQ(parsed.commands[0].kind, ScriptCommand::Kind::MoveAndPress);
    EXPECT_EQ(parsed.commands[1].kind, ScriptCommand::Kind::Release);
    EXPECT_EQ(parsed.commands[2].name, "x");
}

TEST(ReplayScript, ErrorsNameTheLine) {
    struct Case {
        std::string script;
        std::string error;
    };
    // The NUL case is built with an explicit length of 8 so the zero byte stays in the script. The
    // ten-million-byte key shows that quoted text is cut to 40 characters and followed by "...".
    const Case cases[] = {
        {"key Enter\njump 1\n", "s:2: unknown command 'jump'"},
        {"move 640 0\n", "s:1: bad x '640' (0..639)"},
        {"move 1 200\n", "s:1: bad y '200' (0..199)"},
        {"move 1\n", "s:1: move needs X and Y"},
        {"click a 2\n", "s:1: bad x 'a' (0..639)"},
        {"key\n", "s:1: key needs at least one key"},
        {"key 0\n", "s:1: key code 0 is no keystroke (for Ctrl+Break use 'break')"},
        {std::string("key '\0'\n", 8), "s:1: key code 0 is no keystroke (for Ctrl+Break use 'break')"},
        {"key -1\n", "s:1: unknown key '-1'"},
        {"key 256\n", "s:1: unknown key '256'"},
        {"key Escape\n", "s:1: unknown key 'Escape'"},
        {"press left\n", "s:1: press takes nothing, 'right' or 'middle'"},
        {"break now\n", "s:1: break takes nothing"},
        {"snap\n", "s:1: snap needs one NAME"},
        {"snap ../x\n", "s:1: bad snapshot name '../x' (letters, digits, '_', '-', '.')"},
        {"snap a/b\n", "s:1: bad snapshot name 'a/b' (letters, digits, '_', '-', '.')"},
        // Offending text is quoted with control bytes escaped, and cut.
        {"snap \x1b]0;title\x07\n",
         "s:1: bad snapshot name '\\x1b]0;title\\x07' (letters, digits, '_', '-', '.')"},
        {"ju\rmp\n", "s:1: unknown command 'ju\\rmp'"},
        {"key " + std::string(10'000'000, 'x') + "\n", "s:1: unknown key '" + std::string(40, 'x') + "'..."},
    };
    for (const Case& c : cases) {
        const ParsedScript parsed = ParseScript(c.script, "s");
        EXPECT_EQ(parsed.error, c.error) << c.error;
        // A faulty script yields no commands at all, even when lines before the fault were valid.
        EXPECT_TRUE(parsed.commands.empty());
    }
}

// The runner writes each snapshot as it is taken; none is kept, so that a
// script of any number of snapshots runs in the same memory.
TEST(Replay, SnapshotsGivenToTheCallbackAreNotKept) {
    const ParsedScript parsed = ParseScript("snap a\nkey Enter\nsnap b\nsnap c\n", "s");
    ASSERT_EQ(parsed.error, "");
    std::vector<std::string> seen;
    ReplayOptions options;
    options.onSnapshot = [&seen](const Snapshot& snap) { seen.push_back(snap.name); };
    // Replay calls onSnapshot once for each snap command in script order. The key between the
    // snaps does not change what is reported.
    const ReplayResult result = Replay(parsed.commands, options, MagazineMain);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
    // Because a callback was given, result.snapshots stays empty after three snaps.
    EXPECT_TRUE(result.snapshots.empty());
}

}  // namespace

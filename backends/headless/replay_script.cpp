/*
 * Turns replay script text into commands, line by line. Each line is split into words, with blanks
 * and '#' comments dropped, and the first word picks the command. Numbers must fit a 0..largest
 * rule. Keys may be a quoted character, a named PC key or a code. The first bad line stops
 * parsing, clears all commands and leaves a message naming the script and line.
 */
#include "backends/headless/replay_script.h"

#include <optional>
#include <sstream>

#include "lib/cli/quoted_text.h"
#include "pc/mouse_driver.h"
#include "pc/scan_codes.h"

namespace {

// A number of a script, in 0..largest.
std::optional<int> ScriptNumber(std::string_view word, int largest) {
    const DecimalNumber number = ParseNumber(word, ScriptNumberRule(largest));
    // An invalid word gives no value, so callers report the word itself as bad.
    return number.Valid() ? std::optional<int>(static_cast<int>(number.value)) : std::nullopt;
}

// Splits a line into words; a quoted character such as ' ' is one word.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // '#' starts a comment only where a word would start; inside a word such as a#b it is part
        // of the word.
        if (line[i] == '#') break;
        std::size_t end = i;
        // A quote, any one character and a quote make one word even when the character is a space
        // or '#': "key ' '" gives the words key and ' '.
        if (line[i] == '\'' && i + 2 < line.size() && line[i + 2] == '\'') {
            end = i + 3;
        } else {
            while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        }
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

std::optional<Keystroke> ParseKey(std::string_view word) {
    if (word.size() == 3 && word.front() == '\'' && word.back() == '\'') {
        // The quoted character's byte becomes the ASCII code, with scan code 0.
        return Keystroke{static_cast<std::uint8_t>(word[1]), 0};
    }
    // Names are tried before numbers and compared exactly, so the spelling and case must match
    // kNamedPcKeys.
    for (const NamedPcKey& named : kNamedPcKeys) {
        if (named.name == word) return named.Stroke();
    }
    // For example, "27" gives code 27 and "256" fails the 0..255 rule, so the key is unknown.
    if (auto code = ScriptNumber(word, 255)) {
        return Keystroke{static_cast<std::uint8_t>(*code), 0};
    }
    return std::nullopt;
}

std::optional<std::uint8_t> ParseButton(const std::vector<std::string_view>& words) {
    // The verb alone means the left button; any other second word or any third word is refused.
    if (words.size() == 1) return kLeftButton;
    if (words.size() == 2 && words[1] == "right") return kRightButton;
    if (words.size() == 2 && words[1] == "middle") return kMiddleButton;
    return std::nullopt;
}

// Snapshot names become file names in the output folder: keep them plain,
// so that a script cannot write anywhere else.
bool IsPlainName(std::string_view name) {
    // Refusing a leading '.' rules out "." and ".."; with '/' and '\\' not among the allowed
    // characters, the name stays inside the output folder.
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    for (char ch : name) {
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                           (ch >= '0' && ch <= '9') || ch == '_' || ch == '-' || ch == '.';
        if (!plain) return false;
    }
    return true;
}

// Returns an error message, or an empty string with the command(s) added.
std::string ParseCommand(const std::vector<std::string_view>& words, int line,
                         std::vector<ScriptCommand>& out) {
    const std::string_view verb = words[0];
    auto position = [&](ScriptCommand::Kind kind) -> std::string {
        // x is checked against kMouseMaxX and y against kMouseMaxY; the messages state these
        // ranges as 0..639 and 0..199.
        if (words.size() != 3) return std::string(verb) + " needs X and Y";
        auto x = ScriptNumber(words[1], kMouseMaxX);
        auto y = ScriptNumber(words[2], kMouseMaxY);
        if (!x) return "bad x " + QuotedText(words[1]) + " (0..639)";
        if (!y) return "bad y " + QuotedText(words[2]) + " (0..199)";
        // The button is always kLeftButton, which MoveAndPress uses for a click and Move ignores.
        out.push_back({kind, line, {}, *x, *y, kLeftButton, {}});
        return {};
    };

    if (verb == "key") {
        if (words.size() < 2) return "key needs at least one key";
        ScriptCommand command{ScriptCommand::Kind::Keys, line, {}, 0, 0, 0, {}};
        for (std::size_t i = 1; i < words.size(); ++i) {
            auto key = ParseKey(words[i]);
            if (!key) return "unknown key " + QuotedText(words[i]);
            // Code 0 alone is what Ctrl+Break leaves in the key buffer, not
            // a key; the same rule holds however it is spelt.
            if (key->ascii == 0 && key->scan == 0) {
                return "key code 0 is no keystroke (for Ctrl+Break use 'break')";
            }
            command.keys.push_back(*key);
        }
        out.push_back(command);
        return {};
    }
    if (verb == "move") return position(ScriptCommand::Kind::Move);
    if (verb == "click") {
        std::string error = position(ScriptCommand::Kind::MoveAndPress);
        // A click becomes two commands from the same line: MoveAndPress and then Release. Each
        // changes input, so the program settles between the press and the release.
        if (error.empty()) out.push_back({ScriptCommand::Kind::Release, line, {}, 0, 0, kLeftButton, {}});
        return error;
    }
    if (verb == "press" || verb == "release") {
        auto button = ParseButton(words);
        if (!button) return std::string(verb) + " takes nothing, 'right' or 'middle'";
        const auto kind = verb == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Release;
        out.push_back({kind, line, {}, 0, 0, *button, {}});
        return {};
    }
    if (verb == "break") {
        if (words.size() != 1) return "break takes nothing";
        out.push_back({ScriptCommand::Kind::Break, line, {}, 0, 0, 0, {}});
        return {};
    }
    if (verb == "snap") {
        if (words.size() != 2) return "snap needs one NAME";
        if (!IsPlainName(words[1])) {
            return "bad snapshot name " + QuotedText(words[1]) + " (letters, digits, '_', '-', '.')";
        }
        out.push_back({ScriptCommand::Kind::Snap, line, {}, 0, 0, 0, std::string(words[1])});
        return {};
    }
    return "unknown command " + QuotedText(verb);
}

}  // namespace

ParsedScript ParseScript(std::string_view text, std::string_view scriptName) {
    ParsedScript parsed;
    int lineNumber = 0;
    std::size_t start = 0;
    // Uses <= so that the text after the last newline, even when empty, is one more line. "a\n"
    // gives "a" and a blank line, which is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // CRLF line ends are accepted by dropping the '\r' before splitting.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber;
        const auto words = Words(line);
        if (!words.empty()) {
            const std::string error = ParseCommand(words, lineNumber, parsed.commands);
            if (!error.empty()) {
                std::ostringstream message;
                message << scriptName << ':' << lineNumber << ": " << error;
                // Commands from earlier good lines are dropped too, so a faulty script runs
                // nothing.
                parsed.commands.clear();
                parsed.error = message.str();
                return parsed;
            }
        }
        start = end + 1;
    }
    return parsed;
}

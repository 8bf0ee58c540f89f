#include "lib/cli/quoted_text.h"

#include <cstdio>

namespace {

// One byte as it is shown: itself, or its escape.
std::string Shown(char ch) {
    switch (ch) {
    case '\r': return "\\r";
    case '\n': return "\\n";
    case '\t': return "\\t";
    case '\\': return "\\\\";
    default: break;
    }
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7F) return std::string(1, ch);
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
    return hex;
}

}  // namespace

std::string QuotedText(std::string_view text, std::size_t maxLength) {
    std::string shown;
    std::size_t used = 0;
    for (; used < text.size(); ++used) {
        const std::string next = Shown(text[used]);
        if (shown.size() + next.size() > maxLength) break;
        shown += next;
    }
    return "'" + shown + (used < text.size() ? "'..." : "'");
}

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

// The length of the plain character at the front of text: printable ASCII
// but the quote and the backslash, or a well-formed UTF-8 sequence that is
// no control character (U+0080 to U+009F) and no direction override
// (U+202A to U+202E, U+2066 to U+2069), which would steer a terminal or
// reorder what it shows; 0 for anything else.
std::size_t PlainCharacter(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return lead >= 0x20 && lead < 0x7F && lead != '\'' && lead != '\\' ? 1 : 0;
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || text.size() < length) return 0;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    const char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool wellFormed = code >= lowest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    const bool steers = code <= 0x9F || (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
    return wellFormed && !steers ? length : 0;
}

}  // namespace

std::string ShownName(std::string_view name) {
    for (std::string_view rest = name; !rest.empty();) {
        const std::size_t length = PlainCharacter(rest);
        if (length == 0) return QuotedText(name, std::string_view::npos);
        rest.remove_prefix(length);
    }
    return std::string(name);
}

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

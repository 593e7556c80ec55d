/*
 * Builds the quoted text byte by byte in its shown form, so the limit applies to what is
 * displayed.
 */
#include "common/QuotedText.h"

namespace crewcall {

namespace {

// A byte as it is shown: itself when printable, else \xNN.
std::string Shown(unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The backslash is escaped too, so a literal "\x0A" in the text cannot be mistaken for an
    // escaped byte.
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') return std::string(1, static_cast<char>(byte));
    return {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
}

}  // namespace

std::string QuotedText(std::string_view text, std::size_t limit) {
    std::string shown;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const std::string next = Shown(static_cast<unsigned char>(text[i]));
        // An escape is never cut in half: at 38 of 40 characters, a four-character escape is
        // dropped whole.
        if (shown.size() + next.size() > limit) break;
        shown += next;
    }
    return "'" + shown + (i < text.size() ? "..." : "") + "'";
}

}  // namespace crewcall

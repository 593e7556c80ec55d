/*
 * Reads bytes straight from the stream's buffer, so the limit can be tested before each byte is
 * stored.
 */
#include "common/BoundedLines.h"

#include <stdexcept>
#include <string_view>

namespace crewcall {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}

bool BoundedLines::Next(std::string& text) {
    text.clear();
    std::streambuf& buffer = *in_.rdbuf();
    int c = buffer.sbumpc();
    if (c == std::char_traits<char>::eof()) return false;
    ++number_;
    for (; c != std::char_traits<char>::eof() && c != '\n'; c = buffer.sbumpc()) {
        // With a limit of 3, "abc" passes and the fourth byte throws. A byte-order mark counts
        // towards the limit, as it is removed afterwards.
        if (text.size() == limit_) throw std::length_error("the line is longer than " + std::to_string(limit_) + " bytes");
        text += static_cast<char>(c);
    }
    if (number_ == 1 && std::string_view(text).starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    return true;
}

}  // namespace crewcall

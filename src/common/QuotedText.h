#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace crewcall {

// Outside text quoted in an error message: in single quotes, at most limit characters of it (an
// ellipsis marks the cut), and every byte that is not printable ASCII written as \xNN, so that a
// hostile input can neither flood a message nor put control characters on a terminal.
std::string QuotedText(std::string_view text, std::size_t limit = 40);

}  // namespace crewcall

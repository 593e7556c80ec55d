#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace crewcall {

// Outside text quoted in an error message: in single quotes, every byte that is not printable ASCII
// written as \xNN, and cut (an ellipsis marks the cut) so that what is shown between the quotes is
// at most limit characters; a hostile input can neither flood a message nor put control characters
// on a terminal.
std::string QuotedText(std::string_view text, std::size_t limit = 40);

}  // namespace crewcall

#pragma once
#include <optional>
#include <string_view>

namespace crewcall {

// The second witness of a spoken command: what a decode free of the command grammar heard. A
// command counts only when those free words hold it, whole and unmistaken, and hold no other
// command: a grammar can only ever answer with a command, free speech need not.

// The words of the one command found in freely heard words (the command table's words), found as
// a run of whole words; spelling variants such as "flap", "take off" or "standby" count as the
// table's words. Empty when none is found, when two different ones are, or when the run goes on
// with a number ("flaps twenty" in "flaps twenty five" is not that command).
std::optional<std::string_view> CommandHeardIn(std::string_view heard);

// Whether the free words name the grammar's command.
bool DecodesAgree(std::string_view commandWords, std::string_view heard);

}  // namespace crewcall

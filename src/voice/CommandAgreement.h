#pragma once
#include <optional>
#include <string_view>

namespace crewcall {

// The second witness of a spoken command: what a decode free of the command grammar heard. A
// grammar can only ever answer with a command, free speech need not: free words that hold the
// grammar's command vouch for it, free words that hold another one (or a number going on past it)
// contradict it, and free words that hold no command say nothing either way (in loud noise the
// free decode hears little).
enum class Witness { Silent, Vouches, Contradicts };

// The words of the one command found in freely heard words (the command table's words), found as
// a run of whole words; spelling variants such as "flap", "take off" or "standby" count as the
// table's words. Empty when none is found, when two different ones are, or when the run goes on
// with a number ("flaps twenty" in "flaps twenty five" is not that command); conflicting then
// tells the last two apart from the first.
std::optional<std::string_view> CommandHeardIn(std::string_view heard, bool* conflicting = nullptr);

// What the free words say of the grammar's command.
Witness WitnessOf(std::string_view commandWords, std::string_view heard);

}  // namespace crewcall

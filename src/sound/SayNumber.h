#pragma once
#include "sound/Channels.h"

#include <cstdint>

namespace crewcall {

// The unit spoken after a number.
enum NumberUnit : std::int32_t { NoUnit = 0, Feet = 1, Metres = 2, Millimetres = 3, Tonnes = 4 };

// Speaks value (below one million in magnitude; larger values say nothing) on the crew channel
// from the recorded number words, followed by the unit word in the grammatical form the last
// digits ask for, or, without a unit, by the two-digit decimal part (0 to 99). Each word is played
// to its end before the next starts; a word that cannot be opened ends the number there with the
// device's error.
void SayNumber(Channels& channels, std::int32_t value, std::int32_t decimals, NumberUnit unit);

}  // namespace crewcall

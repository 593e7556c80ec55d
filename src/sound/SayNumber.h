#pragma once
#include "sound/Channels.h"

#include <cstdint>

namespace crewcall {

// The unit spoken after a number.
enum NumberUnit : std::int32_t { NoUnit = 0, Feet = 1, Metres = 2, Millimetres = 3, Tonnes = 4 };

// Which radio a frequency belongs to: an English crew reads a NAV frequency's decimal part even
// when it is zero, an ADF frequency's only when there is one.
enum class Radio { Nav, Adf };

// Speaks value (below one million in magnitude; larger values say nothing) on the crew channel
// from the recorded number words of the sound set's language, followed by the unit word, or,
// without a unit, by the two-digit decimal part (0 to 99). A Russian set says the words in the
// grammatical forms the last digits ask for; an English set reads the number as English speakers
// do. Each word is played to its end before the next starts; a word that cannot be opened ends
// the number there with the device's error.
void SayNumber(Channels& channels, std::int32_t value, std::int32_t decimals, NumberUnit unit);

// A radio frequency, whole part and two-digit decimal part. A Russian set says it as a number with
// its decimals; an English set digit by digit with "decimal", as pilots read frequencies.
void SayFrequency(Channels& channels, std::int32_t whole, std::int32_t decimals, Radio radio);

// A course in degrees. A Russian set says it as a number; an English set as three digits.
void SayCourse(Channels& channels, std::int32_t degrees);

}  // namespace crewcall

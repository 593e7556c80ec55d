#pragma once
#include "sound/NumberWords.h"
#include "sound/SayNumber.h"

#include <cstdint>

namespace crewcall {

// The words of a number as Russian says it: the thousand word and the unit word in the form the
// last digits ask for, feminine one and two before the thousand word and before tonnes, and
// without a unit a two-digit decimal part. Values of a million or more in magnitude have none.
NumberWords RussianNumberWords(std::int32_t value, std::int32_t decimals, NumberUnit unit);

}  // namespace crewcall

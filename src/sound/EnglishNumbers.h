#pragma once
#include "sound/NumberWords.h"
#include "sound/SayNumber.h"

#include <cstdint>

namespace crewcall {

// The words of a number as an English-speaking crew says it. Whole numbers are read in full
// ("one thousand two hundred", "twenty one thousand"), below zero after "minus", followed by
// the unit in the singular after exactly one and in the plural otherwise ("one tonne", "zero
// tonnes"); without a unit a two-digit decimal part follows "decimal" digit by digit. Values of
// a million or more in magnitude have no words.
NumberWords EnglishNumberWords(std::int32_t value, std::int32_t decimals, NumberUnit unit);

// A radio frequency digit by digit, the decimal part after "decimal" without its trailing zero
// ("one one three decimal zero five", "one two three four decimal five"). A NAV frequency always
// says its decimal part ("one one zero decimal zero"); an ADF frequency without one ends on its
// last digit.
NumberWords EnglishFrequencyWords(std::int32_t whole, std::int32_t decimals, Radio radio);

// A course as three digits ("zero four five"); outside 0 to 999 it is read as a whole number.
NumberWords EnglishCourseWords(std::int32_t degrees);

}  // namespace crewcall

#pragma once
#include <cstdint>

namespace crewcall {

// The runtime's random generator: a 32-bit linear congruential sequence, seeded once when the
// main window is created (from the clock, or from a chosen seed for reproducible runs).
void RandomSeed(std::uint32_t seed);

// A random integer from 0 to n - 1; 0 when n is 0 or less.
std::int32_t RandomBelow(std::int32_t n);

}  // namespace crewcall

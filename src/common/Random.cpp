/*
 * Draws repeatable numbers from one seed shared by the whole process; equal seeds give equal
 * sequences.
 */
#include "common/Random.h"

namespace crewcall {

namespace {

std::uint32_t& Seed() {
    static std::uint32_t seed = 0;
    return seed;
}

}  // namespace

void RandomSeed(std::uint32_t seed) { Seed() = seed; }

std::int32_t RandomBelow(std::int32_t n) {
    // An empty range gives 0 and leaves the seed where it was.
    if (n <= 0) return 0;
    std::uint32_t& seed = Seed();
    seed = seed * 134775813u + 1u;
    // The high half of the product scales the seed to 0 to n - 1: a seed of 0x80000000 with n = 6
    // gives 3.
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(seed) * static_cast<std::uint32_t>(n)) >> 32);
}

}  // namespace crewcall

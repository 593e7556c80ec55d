#pragma once
#include "sound/SoundTable.h"

#include <cstdint>
#include <span>

namespace crewcall {

// The fixed speeds called during the takeoff and landing rolls. Each call has one entry in a row
// of ten ("V80.wav" ... "V260.wav"); knots use entries 0 to 4, km/h entries 4 to 9, so the
// "V160.wav" entry belongs to both.
inline constexpr int kLadderEntries = 10;

struct LadderGroup {
    int first;
    int last;
};

// The entries of one unit; the first of them decides when the group is cleared.
LadderGroup LadderGroupOf(bool kmh);

// The file of an entry.
const std::string SoundTable::*LadderFile(int entry);

// Accelerating: an entry is called once the speed (raw IAS) reaches its threshold.
struct TakeoffRung {
    std::int32_t threshold;
    int entry;
};

// Decelerating: an entry is called while the speed lies in its range, which names its upper end.
struct LandingRung {
    std::int32_t low;
    bool lowIncluded;
    std::int32_t high;  // always included
    int entry;
    bool wait;
};

std::span<const TakeoffRung> TakeoffLadder(bool kmh);
std::span<const LandingRung> LandingLadder(bool kmh);

bool InRange(const LandingRung& rung, std::int32_t ias);

}  // namespace crewcall

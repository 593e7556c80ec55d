#include "crew/SpeedLadder.h"

namespace crewcall {

namespace {

using S = SoundTable;

constexpr const std::string SoundTable::*kLadderFiles[kLadderEntries] = {
    &S::V80, &S::V100, &S::V120, &S::V140, &S::V160, &S::V180, &S::V200, &S::V220, &S::V240, &S::V260,
};

// Raw IAS is knots x 128; the km/h rungs are the same speeds taken from km/h.
constexpr TakeoffRung kTakeoffKnots[] = {
    {10240, 0},  // 80 kt
    {12800, 1},  // 100 kt
    {15360, 2},  // 120 kt
    {17920, 3},  // 140 kt
    {20480, 4},  // 160 kt
};

constexpr TakeoffRung kTakeoffKmh[] = {
    {11050, 4}, {12430, 5}, {13815, 6}, {15197, 7}, {16579, 8}, {17960, 9},
};

constexpr LandingRung kLandingKnots[] = {
    {9000, false, 10240, 0, false},
    {10240, false, 12800, 1, true},
    {12800, false, 15360, 2, true},
    {15360, false, 17920, 3, true},
    {17920, false, 20480, 4, true},
};

// Apart from the first, the ranges include both ends, so a speed on a shared end is in two.
constexpr LandingRung kLandingKmh[] = {
    {10000, false, 11050, 4, true},
    {11050, true, 12430, 5, true},
    {12430, true, 13815, 6, true},
    {13815, true, 15197, 7, true},
    {15197, true, 16579, 8, true},
    {16579, true, 17960, 9, true},
};

}  // namespace

LadderGroup LadderGroupOf(bool kmh) { return kmh ? LadderGroup{4, 9} : LadderGroup{0, 4}; }

const std::string SoundTable::*LadderFile(int entry) { return kLadderFiles[entry]; }

std::span<const TakeoffRung> TakeoffLadder(bool kmh) {
    return kmh ? std::span<const TakeoffRung>(kTakeoffKmh) : kTakeoffKnots;
}

std::span<const LandingRung> LandingLadder(bool kmh) {
    return kmh ? std::span<const LandingRung>(kLandingKmh) : kLandingKnots;
}

bool InRange(const LandingRung& rung, std::int32_t ias) {
    const bool aboveLow = rung.lowIncluded ? ias >= rung.low : ias > rung.low;
    return aboveLow && ias <= rung.high;
}

}  // namespace crewcall

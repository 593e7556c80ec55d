#pragma once
#include <cstdint>

namespace crewcall {

// Altitudes in whole metres that the cabin programme compares with: above Cruise the aircraft has
// reached its cruise level; Service starts the cabin service in the climb and, 100 m lower, the
// descent.
struct CruiseThresholds {
    std::int32_t Cruise;
    std::int32_t Service;
};

// From the cruise altitude option: a whole number in feet (converted with 1/3.28) or in metres.
CruiseThresholds ComputeCruiseThresholds(std::int32_t cruiseAltitude, bool inFeet);

}  // namespace crewcall

#pragma once
#include "sim/flightgear/FlightGearStream.h"

namespace crewcall {

// The lowest and highest value a field of the stream can physically take, with room for what an
// unusual aircraft or a rounding may send. A sample holding anything else is refused whole rather
// than turned into a record no aircraft could have.
struct FlightGearFieldRange {
    double lowest;
    double highest;
};
FlightGearFieldRange FlightGearRange(FgField field);

}  // namespace crewcall

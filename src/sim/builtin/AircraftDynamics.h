#pragma once
#include "sim/builtin/AircraftState.h"

namespace crewcall {

// The fuel is counted in kilograms, the tanks in US gallons of a fuel weighing so many pounds.
inline constexpr double kKgPerLb = 0.45359;

// Moves the aircraft on by dt seconds: thrust levers, gear and flaps travel towards what was
// selected, the aircraft rolls or flies towards its targets at realistic rates, the fuel burns
// and the local time runs.
void StepAircraft(Aircraft& aircraft, double dtS);

}  // namespace crewcall

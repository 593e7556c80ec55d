#pragma once
#include "sim/builtin/AircraftState.h"

namespace crewcall {

// Moves the aircraft on by dt seconds: thrust levers, gear and flaps travel towards what was
// selected, the aircraft rolls or flies towards its targets at realistic rates, the fuel burns
// and the local time runs.
void StepAircraft(Aircraft& aircraft, double dtS);

}  // namespace crewcall

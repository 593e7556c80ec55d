#pragma once
#include "sim/builtin/AircraftState.h"

namespace crewcall {

class FsuipcModule;

// Puts the aircraft into the simulator stand-in the way the simulator reports it: every value of
// the flight-data record in its raw encoding, and the pushback state.
void WriteFlightRecord(const Aircraft& aircraft, FsuipcModule& module);

}  // namespace crewcall

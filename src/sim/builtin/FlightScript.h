#pragma once
#include "sim/builtin/FlightVariants.h"
#include "sim/builtin/ScriptedPilot.h"

#include <vector>

namespace crewcall {

// The pilot's script of the built-in flight, gate to gate: what is done, and on what it waits.
std::vector<PilotStep> BuildFlightScript(const FlightVariant& variant);

}  // namespace crewcall

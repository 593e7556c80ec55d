#pragma once
#include "sim/flightgear/BridgePushback.h"
#include "sim/flightgear/FlightGearStream.h"
#include "sim/flightgear/HotKeyCounters.h"
#include "sim/flightgear/MarkerHold.h"

#include <cstdint>

namespace crewcall {

class FsuipcModule;

// FlightGear as a flight source of the simulator stand-in: each sample of its stream becomes the
// flight-data record, with the markers held across their blinking, the add-on's key counts turned
// into hot-key presses and the pushback served from the bridge's own model.
class FlightGearBridge {
public:
    // Takes the module's pushback commands from now on.
    explicit FlightGearBridge(FsuipcModule& module);

    // The sample received at ms (milliseconds on the bridge's clock, non-decreasing).
    void Apply(const FlightGearSample& sample, std::int64_t ms);

private:
    FsuipcModule& module_;
    MarkerHold outer_;
    MarkerHold middle_;
    MarkerHold inner_;
    HotKeyCounters keys_;
    BridgePushback pushback_;
};

}  // namespace crewcall

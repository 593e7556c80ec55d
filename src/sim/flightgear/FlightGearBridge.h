#pragma once
#include "sim/flightgear/BridgeControls.h"
#include "sim/flightgear/BridgePushback.h"
#include "sim/flightgear/FlightGearStream.h"
#include "sim/flightgear/HotKeyCounters.h"
#include "sim/flightgear/MarkerHold.h"
#include "sim/flightgear/StreamLiveness.h"

#include <cstdint>
#include <string>

namespace crewcall {

class FsuipcModule;

// FlightGear as a flight source of the simulator stand-in: each sample of its stream becomes the
// flight-data record, with the markers held across their blinking, the add-on's key counts turned
// into hot-key presses and the pushback served from the bridge's own model. The gear, flaps and
// landing lights the companion moves go back to FlightGear. The stream is the simulator: the
// module is to answer the companion only while the stream is live.
class FlightGearBridge {
public:
    // Takes the module's pushback commands from now on.
    explicit FlightGearBridge(FsuipcModule& module);

    // The sample received at ms (milliseconds on the bridge's clock, non-decreasing).
    void Apply(const FlightGearSample& sample, std::int64_t ms);

    // Whether the module answers the companion at ms: while the stream is live. When it has gone
    // silent, the companion's hot-key claims go with it, as they go with a simulator that quits,
    // and the key counts start afresh with the next stream.
    bool Serving(std::int64_t ms);

    // What the bridge tells FlightGear after each sample, one line of the crewcall-in protocol:
    // first "1" while the companion steers a pushback (the add-on's keypad keys count for it and
    // FlightGear's own bindings of them rest), else "0"; then the controls the companion moved
    // (see BridgeControls::InputFields).
    std::string FlightGearInput(std::int64_t ms) const;

private:
    FsuipcModule& module_;
    MarkerHold outer_;
    MarkerHold middle_;
    HotKeyCounters keys_;
    BridgePushback pushback_;
    BridgeControls controls_;
    StreamLiveness stream_;
    bool serving_ = false;
};

}  // namespace crewcall

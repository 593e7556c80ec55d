#pragma once
#include "sim/FsuipcModule.h"

#include <cstdint>
#include <string>
#include <vector>

namespace crewcall {

// The controls the companion moves (gear, flaps, landing lights), passed on to FlightGear. Each is
// told with the number of times the companion has moved it, so that the add-on sets FlightGear's
// control once for each command and leaves it to the pilot in between.
class BridgeControls {
public:
    // The controls the companion wrote since the last call, oldest first.
    void Follow(const std::vector<FsuipcModule::ControlWrite>& writes);

    // Their part of the line to FlightGear: the gear lever down, the flaps lever (0 to 1) and the
    // landing-light switch, each followed by its count of moves:
    // "gear-down,gear-moves,flaps,flaps-moves,landing-lights,lights-moves".
    std::string InputFields() const;

private:
    struct Moved {
        double value = 0;
        std::uint32_t times = 0;
    };
    Moved gear_;
    Moved flaps_;
    Moved landingLights_;
};

}  // namespace crewcall

#pragma once
#include "SimOptions.h"

#include "sim/FlightSource.h"
#include "sim/FsuipcModule.h"

#include <cstdint>
#include <memory>

namespace crewcall::sim {

// The module of the stand-in and what moves its values: a recorded trace, or the built-in flight
// (seeded from the options, else at random); nothing of its own when FlightGear's stream does.
class StandInFlight {
public:
    // Throws what loading the trace throws.
    explicit StandInFlight(const Options& options);

    FsuipcModule& Module() { return module_; }
    // Moves the flight on to ms since the start.
    void Advance(std::int64_t ms);

private:
    FsuipcModule module_;
    std::unique_ptr<FlightSource> flight_;
};

}  // namespace crewcall::sim

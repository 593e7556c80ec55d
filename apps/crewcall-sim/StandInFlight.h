#pragma once
#include "SimOptions.h"

#include "sim/builtin/FlightModel.h"
#include "sim/FsuipcModule.h"
#include "sim/trace/Trace.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace crewcall::sim {

// The module of the stand-in and what moves its values: a recorded trace, or the built-in flight
// (seeded from the options, else at random).
class StandInFlight {
public:
    // Throws what loading the trace throws.
    explicit StandInFlight(const Options& options);

    FsuipcModule& Module() { return module_; }
    // Moves the flight on to ms since the start.
    void Advance(std::int64_t ms);

private:
    FsuipcModule module_;
    std::optional<Trace> trace_;
    std::unique_ptr<TracePlayer> player_;
    std::unique_ptr<FlightModel> flight_;
};

}  // namespace crewcall::sim

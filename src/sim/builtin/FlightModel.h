#pragma once
#include "sim/builtin/AircraftState.h"
#include "sim/builtin/FlightConditions.h"
#include "sim/builtin/FlightVariants.h"
#include "sim/builtin/ScriptedPilot.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace crewcall {

class FsuipcModule;

// The built-in flight: an aircraft flown gate to gate by a scripted pilot, whose every value the
// simulator stand-in serves as the simulator would. The flight starts cold at the gate with the
// parking brake set, waits for the companion's hot keys, and follows the companion's pushback
// commands. Everything that varies comes from the seed, so a seed gives the same flight.
//
// Not thread-safe: whoever serves the module from another thread calls Advance under the same
// lock as the serving.
class FlightModel {
public:
    // Longest step of the simulation.
    static constexpr std::int64_t kStepMs = 100;

    FlightModel(FsuipcModule& simulator, const FlightVariant& variant, std::uint32_t seed);
    ~FlightModel();
    FlightModel(const FlightModel&) = delete;
    FlightModel& operator=(const FlightModel&) = delete;

    // Moves the flight on to toMs (since the flight began) and writes every value into the
    // module. A time that is not later than the flight's does nothing.
    void Advance(std::int64_t toMs);

    // The pilot has done the last step of the script: back at the gate, the flight ended.
    bool Finished() const { return pilot_.Finished(); }
    // When the script ended; empty while it runs.
    std::optional<std::int64_t> FinishedAtMs() const { return finishedAtMs_; }
    std::int64_t NowMs() const { return nowMs_; }
    const Aircraft& State() const { return aircraft_; }
    const FlightConditions& Conditions() const { return conditions_; }
    // What the pilot waits to do next.
    std::string_view PilotStep() const { return pilot_.CurrentStep(); }

private:
    void FollowPushbackCommand();

    FsuipcModule& simulator_;
    FlightConditions conditions_;
    Aircraft aircraft_;
    ScriptedPilot pilot_;
    std::int64_t nowMs_ = 0;
    std::optional<std::int32_t> lastCommand_;
    std::optional<std::int64_t> finishedAtMs_;
};

}  // namespace crewcall

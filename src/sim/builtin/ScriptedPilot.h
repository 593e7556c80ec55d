#pragma once
#include "sim/builtin/AircraftState.h"
#include "sim/builtin/FlightConditions.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace crewcall {

class FsuipcModule;

// What the pilot sees and reaches at a moment of the flight: the aircraft, the simulator (its
// hot keys and pushback), the day's conditions, and how long the current step has been waiting.
struct PilotContext {
    Aircraft& aircraft;
    FsuipcModule& simulator;
    const FlightConditions& conditions;
    double stepS;
};

using PilotCondition = std::function<bool(const PilotContext&)>;
using PilotAction = std::function<void(PilotContext&)>;

// One thing the pilot does: when the condition holds, the action. With a confirmation, the pilot
// then watches for it and repeats the action every few seconds until it holds (a key press the
// simulator did not take).
struct PilotStep {
    std::string what;
    PilotCondition when;
    PilotAction act;
    PilotCondition confirm = {};
};

// Flies a script: the steps one after the other, each waiting for its condition.
class ScriptedPilot {
public:
    static constexpr double kRetryS = 3.0;

    explicit ScriptedPilot(std::vector<PilotStep> steps) : steps_(std::move(steps)) {}

    // Takes every step whose moment has come by nowS (seconds since the flight began), in order.
    void Fly(Aircraft& aircraft, FsuipcModule& simulator, const FlightConditions& conditions, double nowS);

    bool Finished() const { return next_ >= steps_.size(); }
    // What the pilot is waiting to do; empty once the script is over.
    std::string_view CurrentStep() const;
    std::size_t StepIndex() const { return next_; }

private:
    void NextStep(double nowS);

    std::vector<PilotStep> steps_;
    std::size_t next_ = 0;
    double stepStartS_ = 0;
    bool acted_ = false;
    double actedAtS_ = 0;
};

}  // namespace crewcall

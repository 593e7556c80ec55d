#pragma once
#include <cstdint>
#include <optional>

namespace crewcall {

// The pushback the FlightGear bridge serves: the companion's commands start, steer and stop it,
// and the bridge reports its state and the aircraft backing at walking pace while the parking
// brake is off. FlightGear's own aircraft has no tug to drive, so the pushback lives here and
// only in what the module reports; FlightGear's aircraft stays where it stands.
class BridgePushback {
public:
    static constexpr double kWalkingPaceMs = 1.0;
    static constexpr double kAccelerationMs2 = 0.25;
    static constexpr double kBrakingMs2 = 0.5;

    // While the companion steers a pushback it writes a command every tick; a second without one
    // is the pushback over.
    static constexpr std::int64_t kSteeringGapMs = 1000;

    // A command written by the companion: 0 straight back, 1 tail left, 2 tail right, 3 stop.
    void Command(std::int32_t command);
    // Moves on to ms; the parking brake holds the aircraft.
    void Advance(std::int64_t ms, bool parkingBrake);

    // The state the module reports: a command under way, or 3 when none is.
    std::int32_t State() const { return state_; }
    // The ground speed while the pushback moves the aircraft (negative: backwards), nothing while
    // it stands idle and FlightGear's own ground speed holds.
    std::optional<double> GroundSpeedMs() const;
    // Whether the companion is steering a pushback at ms (as last advanced to): then the keypad
    // keys are its, and FlightGear's own bindings of them rest.
    bool Steering(std::int64_t ms) const { return lastCommandMs_ && ms - *lastCommandMs_ <= kSteeringGapMs; }

private:
    std::int32_t state_ = 3;
    double speedMs_ = 0;
    std::optional<std::int64_t> lastMs_;
    bool commanded_ = false;  // a command came since the last advance
    std::optional<std::int64_t> lastCommandMs_;
};

}  // namespace crewcall

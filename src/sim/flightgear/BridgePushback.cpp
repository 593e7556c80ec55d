/*
 * Commands change the state at once; Advance turns it into a speed that ramps with elapsed time,
 * and stamps the last command, since Command has no clock.
 */
#include "sim/flightgear/BridgePushback.h"

#include "link/HotKeys.h"

#include <algorithm>

namespace crewcall {

namespace {

double Toward(double value, double target, double step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

void BridgePushback::Command(std::int32_t command) {
    commanded_ = true;
    // A command out of range leaves the state alone but still counts as steering.
    if (command >= 0 && command <= kPushbackIdle) state_ = command;
}

void BridgePushback::Advance(std::int64_t ms, bool parkingBrake) {
    const double seconds = lastMs_ ? std::max<std::int64_t>(0, ms - *lastMs_) / 1000.0 : 0;
    lastMs_ = ms;
    if (commanded_) lastCommandMs_ = ms;
    commanded_ = false;
    const bool pushing = state_ != kPushbackIdle && !parkingBrake;
    // From rest, full pace takes 4 s; stopping from it takes 2 s.
    speedMs_ = pushing ? Toward(speedMs_, -kWalkingPaceMs, kAccelerationMs2 * seconds)
                       : Toward(speedMs_, 0, kBrakingMs2 * seconds);
}

std::optional<double> BridgePushback::GroundSpeedMs() const {
    // Once idle, the speed is still reported until it has run down to zero.
    if (state_ == kPushbackIdle && speedMs_ == 0) return std::nullopt;
    return speedMs_;
}

}  // namespace crewcall

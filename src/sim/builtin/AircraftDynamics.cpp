/*
 * Moves the aircraft's state forward by one time step. Levers and surfaces move first; then either
 * the ground roll or the flight branch, chosen by onGround, sets speed and altitude, and the
 * course tracking and fuel burn that follow use those fresh values. The roll clears onGround at
 * liftoff and the touchdown sets it again, so the other branch takes over on the next step.
 * Nothing is kept between calls outside the Aircraft passed in.
 */
#include "sim/builtin/AircraftDynamics.h"

#include "link/RecordEncoding.h"
#include "sim/builtin/Atmosphere.h"
#include "sim/builtin/IlsGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace crewcall {

namespace {

constexpr double kMsPerKt = 0.514444;

// Levers and surfaces.
constexpr double kThrottleRatePerS = 6000;           // a lever moved over two or three seconds
constexpr double kGearRatePerS = kFullTravel / 8.0;   // eight seconds from stop to stop
constexpr double kFlapDegreesPerS = 2.0;

// On the ground.
constexpr double kTakeoffPower = 10000;              // above it the aircraft accelerates for takeoff
constexpr double kThrustAccelKtS = 3.9;              // at full thrust, standing
constexpr double kDragPerKt = 0.005;
constexpr double kReverseDecelKtS = 0.8;             // added by the reversers in their range
constexpr double kReverseThrottle = -1000;
constexpr double kPushbackMs = -0.9;
constexpr double kPushbackAccelMs2 = 0.25;
constexpr double kParkingBrakeDecelMs2 = 2.0;

// In the air.
constexpr double kAccelKtS = 1.2;
constexpr double kDecelKtS = 1.0;
constexpr double kVerticalAccelMs2 = 1.0;
constexpr double kFlareVerticalAccelMs2 = 1.5;
constexpr double kAltitudeGainPerS = 0.08;           // altitude capture: vertical speed per metre to go
constexpr double kGlidePathGainPerS = 0.2;
constexpr double kFlareSinkPerM = 0.3;
constexpr double kFlareMinSinkMs = 0.9;

// Approach: the offset from the course closes with this time constant.
constexpr double kLateralTimeConstantS = 20;

// Fuel flow of both engines: idle plus a share of the take-off flow that falls with the air's density.
constexpr double kIdleFlowKgH = 360;
constexpr double kFullFlowKgH = 5200;

// Lands exactly on the target instead of overshooting, which lets callers compare the result with
// the target for equality; maxStep must not be negative.
double Toward(double value, double target, double maxStep) {
    if (value < target) return std::min(target, value + maxStep);
    return std::max(target, value - maxStep);
}

double FlapTargetPosition(int detent) { return kFlapDetents[detent].degrees / kFullFlapDegrees * kFullTravel; }

void MoveLeversAndSurfaces(Aircraft& a, double dt) {
    a.throttle = Toward(a.throttle, a.targets.throttle, kThrottleRatePerS * dt);
    a.gearPosition = Toward(a.gearPosition, a.gearLever, kGearRatePerS * dt);
    a.flapsPosition = Toward(a.flapsPosition, FlapTargetPosition(a.flapsDetent),
                             kFlapDegreesPerS / kFullFlapDegrees * kFullTravel * dt);
}

bool Pushing(const Aircraft& a) { return a.pushbackState != kPushIdle && !a.parkingBrake; }

// Thrust minus a drag that grows with speed: at full thrust 3.9 kt/s when standing, 3.9 - 0.75 =
// 3.15 kt/s at 150 knots.
double GroundAccelKtS(const Aircraft& a) {
    return kThrustAccelKtS * a.throttle / kFullThrust - kDragPerKt * a.groundSpeedMs / kMsPerKt;
}

void Roll(Aircraft& a, double dt) {
    // A negative speed means the tug's push has not run out yet: it falls to zero at the tug's
    // rate, 3.6 s from 0.9 m/s, before the taxi target counts.
    const bool wasPushing = a.groundSpeedMs < 0;
    if (Pushing(a)) {
        a.groundSpeedMs = Toward(a.groundSpeedMs, kPushbackMs, kPushbackAccelMs2 * dt);
    } else if (a.parkingBrake || wasPushing) {
        // Set brakes, or the tug stopping its push.
        const double decel = a.parkingBrake ? kParkingBrakeDecelMs2 : kPushbackAccelMs2;
        a.groundSpeedMs = Toward(a.groundSpeedMs, 0, decel * dt);
    } else if (a.throttle >= kTakeoffPower) {
        a.groundSpeedMs += GroundAccelKtS(a) * kMsPerKt * dt;
    } else {
        // In reverse beyond -1000 the 0.8 kt/s is added to the braking rate, so 3.0 becomes 3.8; a
        // lever at -800 adds nothing.
        const double rate = a.targets.taxiRateKtS + (a.throttle < kReverseThrottle ? kReverseDecelKtS : 0);
        a.groundSpeedMs = Toward(a.groundSpeedMs, a.targets.taxiKt * kMsPerKt, rate * kMsPerKt * dt);
    }
    a.indicatedKt = std::max(0.0, a.groundSpeedMs / kMsPerKt);
    a.altitudeM = a.groundElevationM + kGearHeightM;
    a.verticalSpeedMs = 0;
    if (a.targets.rotate && a.indicatedKt >= a.targets.liftoffKt) {
        a.onGround = false;
        // The request is used up at liftoff, so a later ground roll cannot trigger it again.
        a.targets.rotate = false;
    }
}

double CommandedVerticalSpeed(const Aircraft& a) {
    const FlightTargets& t = a.targets;
    // The flare outranks the glide path, which outranks the altitude hold. At 9 m it asks for 2.7
    // m/s down; below 3 m the minimum of 0.9 m/s applies, without which the sink would fade to
    // nothing above the runway.
    if (t.flare) return -std::max(kFlareMinSinkMs, kFlareSinkPerM * a.HeightM());
    if (t.glidePath) {
        const double alongPath = -a.groundSpeedMs * std::tan(ils::kGlidePathDegrees * std::numbers::pi / 180.0);
        const double correction = kGlidePathGainPerS * (ils::GlidePathHeightM(a.runwayDistanceM) - a.HeightM());
        return std::clamp(alongPath + correction, -7.0, 1.0);
    }
    // With a descent limit of 12 m/s the rate is capped until 150 m to go, then shrinks with the
    // distance; a limit of zero rules out movement in that direction.
    return std::clamp(kAltitudeGainPerS * (t.altitudeM - a.altitudeM), -t.descentMs, t.climbMs);
}

void Touchdown(Aircraft& a) {
    a.onGround = true;
    a.altitudeM = a.groundElevationM + kGearHeightM;
    a.verticalSpeedMs = 0;
    a.targets.flare = false;
    a.targets.glidePath = false;
}

void Fly(Aircraft& a, double dt) {
    const double rate = a.indicatedKt < a.targets.indicatedKt ? kAccelKtS : kDecelKtS;
    a.indicatedKt = Toward(a.indicatedKt, a.targets.indicatedKt, rate * dt);
    const double verticalAccel = a.targets.flare ? kFlareVerticalAccelMs2 : kVerticalAccelMs2;
    a.verticalSpeedMs = Toward(a.verticalSpeedMs, CommandedVerticalSpeed(a), verticalAccel * dt);
    a.altitudeM += a.verticalSpeedMs * dt;
    // A climbing aircraft is not put back on the ground, even at zero height.
    if (a.HeightM() <= 0 && a.verticalSpeedMs <= 0) Touchdown(a);
    const double trueKt = atmosphere::TrueAirspeedKt(a.indicatedKt, a.altitudeM, a.temperatureDeviationC);
    a.groundSpeedMs = trueKt * kMsPerKt;
}

void FollowCourse(Aircraft& a, double dt) {
    if (!a.ilsReceived) return;
    a.runwayDistanceM -= a.groundSpeedMs * dt;
    // From 2500 m off, 125 m/s would be asked, so a limit of 30 m/s holds until 600 m remain; the
    // rest closes ever more slowly.
    const double closing = (a.targets.lateralOffsetM - a.lateralOffsetM) / kLateralTimeConstantS;
    const double limit = a.targets.lateralRateMs;
    a.lateralOffsetM += std::clamp(closing, -limit, limit) * dt;
}

// Burns from the centre tank first, then from both mains alike.
void BurnFuel(Aircraft& a, double dt) {
    if (!a.enginesRunning) return;
    const double density = atmosphere::DensityRatio(a.altitudeM, a.temperatureDeviationC);
    // Reverse thrust burns fuel like forward thrust of the same size.
    const double power = std::abs(a.throttle) / kFullThrust;
    const double flowKgH = kIdleFlowKgH + power * kFullFlowKgH * (0.45 + 0.55 * density);
    double gallons = flowKgH / 3600.0 * dt / kKgPerLb / a.fuelLbPerGallon;
    FuelTank& centre = a.tanks[0];
    const double fromCentre = std::min(gallons, centre.gallons);
    centre.gallons -= fromCentre;
    gallons -= fromCentre;
    for (int main = 1; main <= 2; ++main) a.tanks[main].gallons = std::max(0.0, a.tanks[main].gallons - gallons / 2);
}

}  // namespace

void StepAircraft(Aircraft& aircraft, double dtS) {
    MoveLeversAndSurfaces(aircraft, dtS);
    if (aircraft.onGround)
        Roll(aircraft, dtS);
    else
        Fly(aircraft, dtS);
    FollowCourse(aircraft, dtS);
    BurnFuel(aircraft, dtS);
    aircraft.localTimeS = std::fmod(aircraft.localTimeS + dtS, 24 * 3600.0);
}

}  // namespace crewcall

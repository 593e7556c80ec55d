/*
 * Runs the simulated flight in steps of at most 100 ms. In each step the commands and control
 * writes of clients go into the aircraft state first, then the scripted pilot acts on that state,
 * then the dynamics move it. The result is written to the module once per Advance, after the last
 * step. They all work on the same aircraft state, so their order decides whose value stands.
 */
#include "sim/builtin/FlightModel.h"

#include "link/ControlOffsets.h"
#include "sim/builtin/AircraftDynamics.h"
#include "sim/builtin/FlightRecordWriter.h"
#include "sim/builtin/FlightScript.h"
#include "sim/FsuipcModule.h"

#include <algorithm>
#include <cstdlib>

namespace crewcall {

namespace {

constexpr double kMainTankGallons = 1288;
constexpr double kCentreTankGallons = 4299;
constexpr double kMainTankFill = 0.97;

// Cold and dark at the departure gate, the parking brake set, fuelled and loaded.
Aircraft AtTheGate(const FlightConditions& c, const FlightVariant& variant) {
    Aircraft a;
    a.groundElevationM = c.departure.elevationM;
    a.altitudeM = c.departure.elevationM + kGearHeightM;
    a.hasReversers = variant.reversers;
    a.temperatureDeviationC = c.departure.temperatureDeviationC;
    a.localTimeS = c.startLocalTimeS;
    a.altimeterMb = c.departure.qnhMb;
    a.nav1Bcd = c.departure.ilsBcd;
    a.obs1Deg = c.departure.ilsCourseDeg;
    a.adfBcd = c.departure.ndbBcd;
    a.adfExtBcd = c.departure.ndbExtBcd;
    a.zeroFuelWeightLb = c.zeroFuelWeightLb;
    // The mains are filled first, the rest goes into the centre tank.
    const double gallons = c.fuelKg / kKgPerLb / a.fuelLbPerGallon;
    // For 11000 kg, about 3620 gallons, each main takes its limit of 1249 and the centre tank the
    // remaining 1121.
    const double perMain = std::min(gallons / 2, kMainTankGallons * kMainTankFill);
    a.tanks[0] = {std::min(gallons - 2 * perMain, kCentreTankGallons), kCentreTankGallons};
    a.tanks[1] = {perMain, kMainTankGallons};
    a.tanks[2] = {perMain, kMainTankGallons};
    return a;
}

// The detent whose lever stands nearest the position written.
int NearestFlapDetent(std::int64_t lever) {
    // On a tie the lower detent stays, and a value beyond either end gives the end detent.
    int nearest = 0;
    for (int i = 1; i < int(kFlapDetents.size()); ++i)
        if (std::abs(kFlapDetents[i].lever - lever) < std::abs(kFlapDetents[nearest].lever - lever)) nearest = i;
    return nearest;
}

}  // namespace

// The conditions must be drawn before the aircraft is built from them, which the order of the
// members in the class ensures.
FlightModel::FlightModel(FsuipcModule& simulator, const FlightVariant& variant, std::uint32_t seed)
    : simulator_(simulator),
      conditions_(FlightConditions::FromSeed(seed)),
      aircraft_(AtTheGate(conditions_, variant)),
      pilot_(BuildFlightScript(variant)) {
    WriteFlightRecord(aircraft_, simulator_);
}

FlightModel::~FlightModel() = default;

void FlightModel::Advance(std::int64_t toMs) {
    if (toMs <= nowMs_) return;
    while (nowMs_ < toMs) {
        // A shorter last step reaches toMs exactly: 250 ms from zero goes 100, 100, 50.
        const std::int64_t stepMs = std::min(kStepMs, toMs - nowMs_);
        nowMs_ += stepMs;
        FollowPushbackCommand();
        FollowControlWrites();
        pilot_.Fly(aircraft_, simulator_, conditions_, double(nowMs_) / 1000.0);
        StepAircraft(aircraft_, double(stepMs) / 1000.0);
        if (pilot_.Finished() && !finishedAtMs_) finishedAtMs_ = nowMs_;
    }
    WriteFlightRecord(aircraft_, simulator_);
}

// The simulator's pushback follows each new command a client writes: 0 to 2 push in that manner,
// 3 stops.
void FlightModel::FollowPushbackCommand() {
    const std::optional<std::int32_t> command = simulator_.LastPushbackCommand();
    // Acting on a change of value alone keeps an old command from being set again in every step.
    if (!command || command == lastCommand_) return;
    lastCommand_ = command;
    // A value out of range is remembered but leaves the state as it was.
    if (*command >= kPushStraight && *command <= kPushIdle) aircraft_.pushbackState = *command;
}

void FlightModel::FollowControlWrites() {
    for (const FsuipcModule::ControlWrite& write : simulator_.TakeControlWrites()) {
        if (write.offset == kGearControlOffset)
            aircraft_.gearLever = write.value >= kGearControlDown / 2 ? kGearDown : kGearUp;
        else if (write.offset == kFlapsControlOffset)
            aircraft_.flapsDetent = NearestFlapDetent(write.value);
        else if (write.offset == kLightsOffset)
            aircraft_.landingLights = (write.value & kLandingLightsBit) != 0;
    }
}

}  // namespace crewcall

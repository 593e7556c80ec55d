/*
 * Builds the list of steps the scripted pilot works through from gate to gate. Each step pairs a
 * condition on the context, such as a wait, a speed or a height, with an action that changes the
 * aircraft's targets and switches or presses a key; some also carry a condition that confirms the
 * result. The dynamics then bring the aircraft to the state a later condition waits for, so
 * thresholds and targets must fit together across steps. Values drawn from the seed are read from
 * the context when a step runs, not when the list is built.
 */
#include "sim/builtin/FlightScript.h"

#include "link/HotKeys.h"
#include "link/IpcClient.h"
#include "link/RecordEncoding.h"
#include "sim/builtin/IlsGeometry.h"
#include "sim/FsuipcModule.h"

#include <cstdint>
#include <utility>

namespace crewcall {

namespace {

// Hot keys the pilot presses in the simulator.
constexpr HotKey kNum0 = kHotKeys[1];
constexpr HotKey kNum1 = kHotKeys[2];
constexpr HotKey kNum2 = kHotKeys[3];
constexpr HotKey kNum4 = kHotKeys[5];

// Thrust lever settings.
constexpr double kTaxiThrust = 1800;
// Above kTakeoffPower, so the roll accelerates by thrust; the taxi setting stays below it, where
// the speed comes from taxiKt and not from the lever.
constexpr double kTakeoffThrust = 15200;
constexpr double kClimbThrust = 13900;
constexpr double kCruiseThrust = 11500;
constexpr double kApproachThrust = 9000;
constexpr double kGoAroundThrust = 15800;
// Beyond the -1000 at which the dynamics add the reversers' braking; idle reverse at -800 stays
// short of it.
constexpr double kFullReverse = -3072;
constexpr double kIdleReverse = -800;

// Speeds in knots.
constexpr double kTaxiKt = 15;
constexpr double kRotateKt = 142;
constexpr double kLiftoffKt = 150;
constexpr double kInitialClimbKt = 180;
constexpr double kVappKt = 140;

// Heights and levels in metres.
constexpr double kCruiseLevelM = 10058;      // FL330
constexpr double kTransitionAltitudeM = 1800;
constexpr double kInterceptHeightM = 915;    // 3000 ft above the runway
// Must stay above the intercept altitude of about 941 m, where the descent levels off, or the
// reception step would never come.
constexpr double kIlsReceptionAltitudeM = 1500;
constexpr double kIlsReceptionDistanceM = 32000;

constexpr std::int32_t kSpoilersArmed = 4800;
constexpr std::int32_t kSpoilersDeployed = kFullTravel;

// Flap detents by their angle.
constexpr int kFlapsUp = 0;
// These are indexes into kFlapDetents, not lever positions: index 3 is the 5 degree detent.
constexpr int kFlaps1 = 1;
constexpr int kFlaps5 = 3;
constexpr int kFlaps15 = 5;
constexpr int kFlaps30 = 7;
constexpr int kFlaps40 = 8;

// The seconds a pilot gives the cabin and the ground crew. They are generous: the companion's
// programme runs its boarding, welcome and pushback dialogue inside them, whatever their length.
constexpr double kBoardingS = 300;            // Shift+C to the beacon
constexpr double kBeforePushbackS = 90;       // beacon to releasing the brake for the tug
constexpr double kWaitForTugS = 120;          // then the simulator's own pushback is used
constexpr double kAfterPushbackS = 90;        // brake set until the ground crew has gone
constexpr double kTaxiBeforeFlapsS = 240;     // the cabin's welcome and safety briefing
constexpr double kHoldingOnRunwayS = 120;     // the before-takeoff checklist
constexpr double kCruiseS = 540;              // level before the top of descent
constexpr double kTaxiInS = 240;
constexpr double kAtGateBeforeShiftCS = 60;

PilotCondition After(double seconds) {
    return [seconds](const PilotContext& c) { return c.stepS >= seconds; };
}

PilotCondition Always() { return After(0); }

PilotAction Nothing() {
    return [](PilotContext&) {};
}

// Comparing with zero exactly works because the dynamics step the speed onto its target without
// overshooting.
bool Stopped(const PilotContext& c) { return c.aircraft.onGround && c.aircraft.groundSpeedMs == 0; }

// A key of the companion is claimed in the simulator once its slot holds the key's code and shift.
bool HotKeyClaimed(const FsuipcModule& simulator, HotKey key) {
    // The count limits the scan to that many slots, four bytes each with the code in the first and
    // the shift in the second; a count of 2 reads at most two slots, a count of 0 none. The other
    // bound keeps a large count from running the scan on into the version offset.
    const std::int64_t count = simulator.ReadValue(kHotKeyCountOffset, 4, false);
    for (std::uint32_t slot = kFirstHotKeySlot;
         slot < kOffsetFsuipcVersion && slot < kFirstHotKeySlot + 4 * count; slot += 4) {
        if (simulator.ReadValue(slot, 1, false) == key.code && simulator.ReadValue(slot + 1, 1, false) == key.shift)
            return true;
    }
    return false;
}

void Press(FsuipcModule& simulator, HotKey key) { simulator.PressKey(key.code, key.shift); }

// The pushback is the companion's once it has sent a command; otherwise the pilot uses the
// simulator's own pushback.
bool CompanionPushes(const PilotContext& c) { return c.simulator.LastPushbackCommand().has_value(); }

// Asks for a pushback state: by the companion's keypad keys, or directly from the simulator.
PilotAction Steer(std::int32_t state) {
    // Who pushes is decided when the action runs, not when the script is built, so a companion
    // that sends its first command during the wait is still steered by keys.
    return [state](PilotContext& c) {
        if (!CompanionPushes(c)) {
            c.aircraft.pushbackState = state;
            return;
        }
        // A key press does not change the state here; that happens when a new command reaches the
        // flight model. The steps that steer therefore carry a confirming condition. Stopping the
        // push falls under the default.
        switch (state) {
        case kPushStraight: Press(c.simulator, kNum0); break;
        case kPushTailLeft: Press(c.simulator, kNum1); break;
        case kPushTailRight: Press(c.simulator, kNum2); break;
        default: Press(c.simulator, kNum4); break;
        }
    };
}

PilotCondition PushbackIs(std::int32_t state) {
    return [state](const PilotContext& c) { return c.aircraft.pushbackState == state; };
}

std::int8_t GlideSlopeNeedle(const Aircraft& a) { return ils::GlideSlopeNeedle(a.runwayDistanceM, a.HeightM()); }

// The limits apply to the altitude hold alone: a zero climb or descent limit keeps the aircraft
// from moving that way, and an active glide path or flare takes precedence over the altitude.
void SetAirTargets(Aircraft& a, double knots, double altitudeM, double climbMs, double descentMs) {
    a.targets.indicatedKt = knots;
    a.targets.altitudeM = altitudeM;
    a.targets.climbMs = climbMs;
    a.targets.descentMs = descentMs;
}

double InterceptAltitude(const PilotContext& c) { return c.conditions.arrival.elevationM + kGearHeightM + kInterceptHeightM; }

// Builds the script as a table of steps.
class Script {
public:
    Script& Step(std::string what, PilotCondition when, PilotAction act, PilotCondition confirm = {}) {
        steps_.push_back({std::move(what), std::move(when), std::move(act), std::move(confirm)});
        return *this;
    }
    std::vector<PilotStep> Take() { return std::move(steps_); }

private:
    std::vector<PilotStep> steps_;
};

// The wait for the hot keys has no time limit: the flight does not start until Shift+C is claimed
// in the module. The brake comes off last, because the dynamics do not let the tug move the
// aircraft while it is set.
void AtTheGate(Script& s) {
    s.Step("power up at the gate", Always(), [](PilotContext& c) { c.aircraft.navLights = true; })
        .Step("wait for the companion's hot keys", [](const PilotContext& c) { return HotKeyClaimed(c.simulator, kShiftC); },
              Nothing())
        .Step("start the flight (Shift+C)", After(10), [](PilotContext& c) { Press(c.simulator, kShiftC); })
        .Step("beacon on after boarding", After(kBoardingS), [](PilotContext& c) { c.aircraft.beaconLights = true; })
        .Step("release the parking brake for the tug", After(kBeforePushbackS),
              [](PilotContext& c) { c.aircraft.parkingBrake = false; });
}

void Pushback(Script& s) {
    s.Step("wait for the tug",
           [](const PilotContext& c) { return CompanionPushes(c) || c.stepS >= kWaitForTugS; },
           [](PilotContext& c) {
               // A command from the companion has already gone into the state, and writing over it
               // would undo its choice.
               if (!CompanionPushes(c)) c.aircraft.pushbackState = kPushStraight;
           })
        .Step("start the engines while pushed back", [](const PilotContext& c) { return c.aircraft.groundSpeedMs < -0.5; },
              [](PilotContext& c) { c.aircraft.enginesRunning = true; })
        .Step("swing the tail", After(10),
              [](PilotContext& c) { Steer(c.conditions.pushbackTurn)(c); },
              [](const PilotContext& c) { return c.aircraft.pushbackState == c.conditions.pushbackTurn; })
        .Step("straighten the pushback", After(30), Steer(kPushStraight), PushbackIs(kPushStraight))
        .Step("finish the pushback (keypad 4)", After(6), Steer(kPushIdle), PushbackIs(kPushIdle))
        .Step("come to a stop", Stopped, Nothing())
        .Step("set the parking brake", After(4), [](PilotContext& c) { c.aircraft.parkingBrake = true; })
        .Step("probe heat on once the ground crew has gone", After(kAfterPushbackS),
              [](PilotContext& c) { c.aircraft.pitotHeat = true; });
}

void TaxiOutAndTakeoff(Script& s) {
    s.Step("release the brake and taxi", After(5),
           [](PilotContext& c) {
               c.aircraft.parkingBrake = false;
               c.aircraft.targets.taxiKt = kTaxiKt;
               c.aircraft.targets.taxiRateKtS = 1.0;
               c.aircraft.targets.throttle = kTaxiThrust;
           })
        .Step("flaps 5 for takeoff",
              [](const PilotContext& c) { return c.stepS >= kTaxiBeforeFlapsS + c.conditions.taxiOutExtraS; },
              [](PilotContext& c) { c.aircraft.flapsDetent = kFlaps5; })
        .Step("line up on the runway", After(60),
              [](PilotContext& c) {
                  c.aircraft.targets.taxiKt = 0;
                  c.aircraft.targets.taxiRateKtS = 1.5;
                  c.aircraft.targets.throttle = 0;
              })
        .Step("hold on the runway: parking brake, landing lights", Stopped,
              [](PilotContext& c) {
                  c.aircraft.parkingBrake = true;
                  c.aircraft.landingLights = true;
              })
        .Step("takeoff power", After(kHoldingOnRunwayS),
              [](PilotContext& c) {
                  // A set brake takes precedence over thrust in the roll, so takeoff power would
                  // not move the aircraft without this.
                  c.aircraft.parkingBrake = false;
                  c.aircraft.targets.throttle = kTakeoffThrust;
              })
        .Step("rotate", [](const PilotContext& c) { return c.aircraft.indicatedKt >= kRotateKt; },
              [](PilotContext& c) {
                  // The flag is raised at 142 knots but the aircraft leaves the ground at 150, so
                  // the air targets are in place before the flight branch first reads them.
                  c.aircraft.targets.rotate = true;
                  c.aircraft.targets.liftoffKt = kLiftoffKt;
                  // With the departure at 190 m this levels at 650 m, the wheels 457.6 m up, just
                  // above the 450 m that trigger the climb step.
                  SetAirTargets(c.aircraft, kInitialClimbKt, c.conditions.departure.elevationM + 460, 9, 0);
              })
        .Step("positive rate: gear up",
              [](const PilotContext& c) {
                  return !c.aircraft.onGround && c.aircraft.verticalSpeedMs > 1.5 && c.aircraft.HeightM() >= 10;
              },
              [](PilotContext& c) { c.aircraft.gearLever = kGearUp; });
}

void ClimbAndCruise(Script& s) {
    s.Step("landing lights off", [](const PilotContext& c) { return c.aircraft.HeightM() >= 275; },
           [](PilotContext& c) { c.aircraft.landingLights = false; })
        .Step("climb thrust, accelerate", [](const PilotContext& c) { return c.aircraft.HeightM() >= 450; },
              [](PilotContext& c) {
                  c.aircraft.targets.throttle = kClimbThrust;
                  // The speed target of 250 passes the 190, 210 and 245 knots at which the
                  // following steps act; with the earlier 180 they would never come.
                  SetAirTargets(c.aircraft, 250, kCruiseLevelM, 8, 0);
              })
        .Step("flaps 1", [](const PilotContext& c) { return c.aircraft.indicatedKt >= 190; },
              [](PilotContext& c) { c.aircraft.flapsDetent = kFlaps1; })
        .Step("flaps up", [](const PilotContext& c) { return c.aircraft.indicatedKt >= 210; },
              [](PilotContext& c) { c.aircraft.flapsDetent = kFlapsUp; })
        .Step("climb at 250 knots", [](const PilotContext& c) { return c.aircraft.indicatedKt >= 245; },
              [](PilotContext& c) { c.aircraft.targets.climbMs = 11; })
        .Step("standard altimeter above the transition altitude",
              [](const PilotContext& c) { return c.aircraft.altitudeM >= kTransitionAltitudeM; },
              [](PilotContext& c) { c.aircraft.altimeterMb = 1013.25; })
        .Step("climb speed above FL100", [](const PilotContext& c) { return c.aircraft.altitudeM >= 3050; },
              [](PilotContext& c) { c.aircraft.targets.indicatedKt = 290; })
        .Step("upper climb", [](const PilotContext& c) { return c.aircraft.altitudeM >= 7000; },
              [](PilotContext& c) {
                  c.aircraft.targets.indicatedKt = 280;
                  c.aircraft.targets.climbMs = 8;
              })
        .Step("approaching the cruise level", [](const PilotContext& c) { return c.aircraft.altitudeM >= 9000; },
              [](PilotContext& c) {
                  c.aircraft.targets.indicatedKt = 270;
                  // The altitude hold takes over from this limit at 50 m below the level, since
                  // 0.08 × 50 = 4. From there the climb fades out and nears the level ever more
                  // slowly, hence the 8 m allowance in the next step.
                  c.aircraft.targets.climbMs = 4;
              })
        .Step("level at FL330: cruise thrust", [](const PilotContext& c) { return c.aircraft.altitudeM >= kCruiseLevelM - 8; },
              [](PilotContext& c) { c.aircraft.targets.throttle = kCruiseThrust; })
        .Step("set up the arrival: ILS, course, locator", After(60),
              [](PilotContext& c) {
                  const Aerodrome& arrival = c.conditions.arrival;
                  c.aircraft.nav1Bcd = arrival.ilsBcd;
                  c.aircraft.obs1Deg = arrival.ilsCourseDeg;
                  c.aircraft.adfBcd = arrival.ndbBcd;
                  c.aircraft.adfExtBcd = arrival.ndbExtBcd;
              });
}

void Descent(Script& s) {
    s.Step("top of descent",
           [](const PilotContext& c) { return c.stepS >= kCruiseS + c.conditions.cruiseExtraS; },
           [](PilotContext& c) {
               // The weather and the terrain below are now those of the destination.
               c.aircraft.groundElevationM = c.conditions.arrival.elevationM;
               // The switch is made in one step at cruise altitude, so temperature, true airspeed
               // and ground speed change at once with the deviation.
               c.aircraft.temperatureDeviationC = c.conditions.arrival.temperatureDeviationC;
               c.aircraft.targets.throttle = 0;
               // The target is the intercept altitude from the start; later steps lower speed and
               // descent limit on the way, and at 8 m/s the sink begins to ease 100 m above it.
               SetAirTargets(c.aircraft, 290, InterceptAltitude(c), 0, 12);
           })
        .Step("250 knots below FL100", [](const PilotContext& c) { return c.aircraft.altitudeM <= 3300; },
              [](PilotContext& c) {
                  c.aircraft.targets.indicatedKt = 250;
                  c.aircraft.targets.descentMs = 8;
              })
        .Step("destination QNH below the transition level",
              [](const PilotContext& c) { return c.aircraft.altitudeM <= kTransitionAltitudeM; },
              [](PilotContext& c) { c.aircraft.altimeterMb = c.conditions.arrival.qnhMb; })
        .Step("ILS received: intercept the localizer",
              [](const PilotContext& c) { return c.aircraft.altitudeM <= kIlsReceptionAltitudeM; },
              [](PilotContext& c) {
                  // Distance and offset are set together with reception, because the dynamics
                  // track them from this moment on and the needles are computed from them. The
                  // 2500 m are closed at 30 m/s until 600 m remain, then ever more gently.
                  c.aircraft.ilsReceived = true;
                  c.aircraft.runwayDistanceM = kIlsReceptionDistanceM;
                  c.aircraft.lateralOffsetM = 2500;
                  c.aircraft.targets.lateralOffsetM = 0;
                  c.aircraft.targets.lateralRateMs = 30;
                  c.aircraft.targets.indicatedKt = 210;
              })
        .Step("flaps 1", [](const PilotContext& c) { return c.aircraft.indicatedKt <= 215; },
              [](PilotContext& c) {
                  c.aircraft.flapsDetent = kFlaps1;
                  c.aircraft.targets.indicatedKt = 180;
              });
}

// Serves both approaches when there is a go-around, with the drift in the first alone. The
// altitude hold stays in charge until the glide slope needle is down to 5; then the path is
// followed. The heights in the later steps fall from 590 to 110 m, and a new step has to fit into
// that order.
void FinalApproach(Script& s, bool withCrosswind) {
    s.Step("flaps 5", [](const PilotContext& c) { return c.aircraft.indicatedKt <= 185; },
           [](PilotContext& c) {
               c.aircraft.flapsDetent = kFlaps5;
               c.aircraft.targets.throttle = kApproachThrust;
           })
        .Step("glide slope alive: gear down, flaps 15, spoilers armed",
              [](const PilotContext& c) { return GlideSlopeNeedle(c.aircraft) <= 60; },
              [](PilotContext& c) {
                  c.aircraft.gearLever = kGearDown;
                  c.aircraft.flapsDetent = kFlaps15;
                  c.aircraft.spoilers = kSpoilersArmed;
                  c.aircraft.targets.indicatedKt = 160;
              })
        .Step("glide slope captured: flaps 30", [](const PilotContext& c) { return GlideSlopeNeedle(c.aircraft) <= 5; },
              [](PilotContext& c) {
                  // From here the path replaces the altitude hold; the altitude target stays
                  // stored but has no effect.
                  c.aircraft.targets.glidePath = true;
                  c.aircraft.flapsDetent = kFlaps30;
                  c.aircraft.targets.indicatedKt = 145;
              });
    if (withCrosswind)
        s.Step("a crosswind drifts the aircraft right of the localizer",
               [](const PilotContext& c) { return c.aircraft.HeightM() <= 590; },
               [](PilotContext& c) {
                   // The drift runs at 6 m/s until 120 m from the new offset and slows from there;
                   // the correction starts at 400 m of height whether or not the full 230 m is
                   // reached.
                   c.aircraft.targets.lateralOffsetM = 230;
                   c.aircraft.targets.lateralRateMs = 6;
               });
    s.Step("flaps 40 at 1500 ft", [](const PilotContext& c) { return c.aircraft.HeightM() <= 460; },
           [](PilotContext& c) {
               c.aircraft.flapsDetent = kFlaps40;
               c.aircraft.targets.indicatedKt = kVappKt;
           });
    if (withCrosswind)
        s.Step("correct back onto the localizer", [](const PilotContext& c) { return c.aircraft.HeightM() <= 400; },
               [](PilotContext& c) {
                   c.aircraft.targets.lateralOffsetM = 0;
                   c.aircraft.targets.lateralRateMs = 5;
               });
    s.Step("landing lights on when the captain asks", [](const PilotContext& c) { return c.aircraft.HeightM() <= 110; },
           [](PilotContext& c) { c.aircraft.landingLights = true; });
}

void GoAround(Script& s) {
    s.Step("go around", [](const PilotContext& c) { return c.aircraft.HeightM() <= 90; },
           [](PilotContext& c) {
               c.aircraft.targets.throttle = kGoAroundThrust;
               // Left set, the glide path would override the new altitude target and the descent
               // would go on.
               c.aircraft.targets.glidePath = false;
               c.aircraft.flapsDetent = kFlaps15;
               SetAirTargets(c.aircraft, 165, InterceptAltitude(c), 8, 8);
           })
        .Step("positive rate: gear up", [](const PilotContext& c) { return c.aircraft.verticalSpeedMs > 2; },
              [](PilotContext& c) { c.aircraft.gearLever = kGearUp; })
        .Step("landing lights off", [](const PilotContext& c) { return c.aircraft.HeightM() >= 275; },
              [](PilotContext& c) { c.aircraft.landingLights = false; })
        .Step("flaps 5", [](const PilotContext& c) { return c.aircraft.HeightM() >= 300; },
              [](PilotContext& c) {
                  c.aircraft.flapsDetent = kFlaps5;
                  c.aircraft.targets.throttle = 12000;
                  c.aircraft.targets.indicatedKt = 190;
              })
        .Step("flaps 1", [](const PilotContext& c) { return c.aircraft.indicatedKt >= 185; },
              [](PilotContext& c) {
                  c.aircraft.flapsDetent = kFlaps1;
                  c.aircraft.targets.indicatedKt = 200;
              })
        .Step("level on the circuit", [](const PilotContext& c) { return c.aircraft.HeightM() >= 880; },
              [](PilotContext& c) {
                  // Without reception the distance and offset stand still and the needles read
                  // zero while the circuit is flown.
                  c.aircraft.ilsReceived = false;
                  c.aircraft.targets.throttle = kApproachThrust;
              })
        .Step("turn onto the approach course again", After(240),
              [](PilotContext& c) {
                  // Setting distance and offset afresh stands for the turn itself. The approach is
                  // joined at 26 km, and the target of 180 knots satisfies the 185 that the final
                  // approach waits for.
                  c.aircraft.ilsReceived = true;
                  c.aircraft.runwayDistanceM = 26000;
                  c.aircraft.lateralOffsetM = 2500;
                  c.aircraft.targets.lateralOffsetM = 0;
                  c.aircraft.targets.lateralRateMs = 30;
                  c.aircraft.targets.indicatedKt = 180;
              });
}

void Landing(Script& s, bool reversers) {
    s.Step("flare at 30 ft", [](const PilotContext& c) { return c.aircraft.HeightM() <= 9; },
           [](PilotContext& c) {
               c.aircraft.targets.flare = true;
               c.aircraft.targets.indicatedKt = 132;
           })
        .Step("retard at 20 ft", [](const PilotContext& c) { return c.aircraft.HeightM() <= 6; },
              [](PilotContext& c) { c.aircraft.targets.throttle = 0; })
        .Step("touchdown: spoilers up, autobrake", [](const PilotContext& c) { return c.aircraft.onGround; },
              [](PilotContext& c) {
                  c.aircraft.spoilers = kSpoilersDeployed;
                  // Braking is a fast change towards taxi speed: from 132 to 12 knots at 3 kt/s
                  // takes about 40 seconds, less with the reversers.
                  c.aircraft.targets.taxiKt = 12;
                  c.aircraft.targets.taxiRateKtS = 3.0;
              });
    if (reversers)
        s.Step("reverse thrust", After(3), [](PilotContext& c) { c.aircraft.targets.throttle = kFullReverse; })
            .Step("idle reverse at 60 knots", [](const PilotContext& c) { return c.aircraft.indicatedKt <= 60; },
                  [](PilotContext& c) { c.aircraft.targets.throttle = kIdleReverse; })
            .Step("stow the reversers", [](const PilotContext& c) { return c.aircraft.indicatedKt <= 35; },
                  [](PilotContext& c) { c.aircraft.targets.throttle = 0; });
}

void TaxiInAndShutdown(Script& s) {
    // 13 knots lies just above the landing roll's target of 12, so it is reached whether or not
    // reversers were used.
    s.Step("taxi speed", [](const PilotContext& c) { return c.aircraft.indicatedKt <= 13; }, Nothing())
        .Step("vacate the runway: flaps up, probe heat off", After(20),
              [](PilotContext& c) {
                  c.aircraft.flapsDetent = kFlapsUp;
                  c.aircraft.spoilers = 0;
                  c.aircraft.pitotHeat = false;
                  c.aircraft.landingLights = false;
                  c.aircraft.targets.taxiKt = kTaxiKt;
                  c.aircraft.targets.taxiRateKtS = 1.0;
                  c.aircraft.targets.throttle = kTaxiThrust;
              })
        .Step("stop at the gate", [](const PilotContext& c) { return c.stepS >= kTaxiInS + c.conditions.taxiInExtraS; },
              [](PilotContext& c) {
                  c.aircraft.targets.taxiKt = 0;
                  c.aircraft.targets.taxiRateKtS = 1.5;
                  c.aircraft.targets.throttle = 0;
              })
        .Step("parking brake at the gate", Stopped, [](PilotContext& c) { c.aircraft.parkingBrake = true; })
        .Step("engines off, beacon off", After(20),
              [](PilotContext& c) {
                  // Stopping the engines also stops the fuel burn. The same Shift+C that began the
                  // flight ends it, and the last step does nothing but let 10 seconds pass before
                  // the script is over.
                  c.aircraft.enginesRunning = false;
                  c.aircraft.beaconLights = false;
              })
        .Step("end the flight (Shift+C)", After(kAtGateBeforeShiftCS), [](PilotContext& c) { Press(c.simulator, kShiftC); })
        .Step("flight over", After(10), Nothing());
}

}  // namespace

std::vector<PilotStep> BuildFlightScript(const FlightVariant& variant) {
    Script s;
    AtTheGate(s);
    Pushback(s);
    TaxiOutAndTakeoff(s);
    ClimbAndCruise(s);
    Descent(s);
    FinalApproach(s, true);
    // The go-around ends with the ILS received and the speed target at 180 knots, the state in
    // which the first approach began, so the same steps can be added a second time.
    if (variant.missedApproach) {
        GoAround(s);
        FinalApproach(s, false);
    }
    Landing(s, variant.reversers);
    TaxiInAndShutdown(s);
    return s.Take();
}

}  // namespace crewcall

#pragma once
#include "link/RecordEncoding.h"

#include <array>
#include <cstdint>

namespace crewcall {

// One flap lever detent of the built-in aircraft: where the lever stands and the flap angle it
// selects.
struct FlapDetent {
    std::int32_t lever;
    double degrees;
};

// A twin-jet airliner with eight flap steps from up to 40 degrees; the flap position the
// simulator reports is proportional to the angle, full travel being 40 degrees.
inline constexpr std::int32_t kFlapsIncrement = kFullTravel / 8;
inline constexpr double kFullFlapDegrees = 40.0;
inline constexpr std::array<FlapDetent, 9> kFlapDetents{{{0, 0},
                                                         {kFlapsIncrement, 1},
                                                         {2 * kFlapsIncrement, 2},
                                                         {3 * kFlapsIncrement, 5},
                                                         {4 * kFlapsIncrement, 10},
                                                         {5 * kFlapsIncrement, 15},
                                                         {6 * kFlapsIncrement, 25},
                                                         {7 * kFlapsIncrement, 30},
                                                         {kFullTravel, 40}}};

inline constexpr std::int32_t kGearDown = kFullTravel;
inline constexpr std::int32_t kGearUp = 0;
// Height of the aircraft's reference point above the wheels.
inline constexpr double kGearHeightM = 2.4;

// Pushback states as the simulator reports them.
inline constexpr std::int32_t kPushStraight = 0;
inline constexpr std::int32_t kPushTailLeft = 1;
inline constexpr std::int32_t kPushTailRight = 2;
inline constexpr std::int32_t kPushIdle = 3;

struct FuelTank {
    double gallons = 0;
    double capacityGallons = 0;
};

// What the pilot (or the autopilot) flies towards; the dynamics move the aircraft there at
// realistic rates.
struct FlightTargets {
    double throttle = 0;           // thrust lever wanted
    double taxiKt = 0;             // ground speed wanted on the ground below takeoff power
    double taxiRateKtS = 1.0;      // how fast the ground speed may change towards it
    bool rotate = false;           // lift off once the speed reaches liftoffKt
    double liftoffKt = 150;
    double indicatedKt = 0;        // airspeed wanted in the air
    double altitudeM = 0;          // altitude held in the air
    double climbMs = 0;            // vertical speed limits on the way to altitudeM
    double descentMs = 0;
    bool glidePath = false;        // descend on the glide path instead
    bool flare = false;            // round out for the touchdown
    double lateralOffsetM = 0;     // offset from the localizer course wanted
    double lateralRateMs = 30;     // how fast the offset may change
};

// The whole aircraft in plain units; the record writer turns it into the simulator's encodings.
struct Aircraft {
    // Where it is and how it moves.
    double altitudeM = 0;          // of the reference point, above sea level
    double groundElevationM = 0;   // of the terrain below
    bool onGround = true;
    double indicatedKt = 0;
    double groundSpeedMs = 0;      // along the heading: negative while pushed back
    double verticalSpeedMs = 0;

    // Engines and controls.
    bool enginesRunning = false;
    double throttle = 0;           // kFullThrust full thrust, 0 idle, negative in reverse
    bool hasReversers = true;
    bool parkingBrake = true;
    std::int32_t gearLever = kGearDown;
    double gearPosition = kGearDown;
    int flapsDetent = 0;
    double flapsPosition = 0;
    std::int32_t spoilers = 0;     // 0 retracted, 4800 armed, kFullTravel deployed

    // Switches.
    bool navLights = false;
    bool beaconLights = false;
    bool landingLights = false;
    bool pitotHeat = false;

    // Radios, in the simulator's digit encodings.
    std::int32_t nav1Bcd = 0;
    std::int32_t adfBcd = 0;
    std::int32_t adfExtBcd = 0;
    std::int32_t obs1Deg = 0;
    double altimeterMb = 1013.25;

    // The ILS of the destination runway.
    bool ilsReceived = false;
    double runwayDistanceM = 0;    // to the threshold along the course
    double lateralOffsetM = 0;     // right of the course is positive

    // Ground handling: the pushback state the simulator reports.
    std::int32_t pushbackState = kPushIdle;

    // Fuel and load: centre, left main, right main.
    std::array<FuelTank, 3> tanks{};
    double fuelLbPerGallon = 6.7;
    double zeroFuelWeightLb = 0;

    // Weather and time of day.
    double temperatureDeviationC = 0;
    double localTimeS = 0;         // seconds since local midnight

    FlightTargets targets;

    // Height of the wheels above the ground.
    double HeightM() const { return altitudeM - groundElevationM - kGearHeightM; }
};

}  // namespace crewcall

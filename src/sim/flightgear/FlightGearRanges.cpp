#include "sim/flightgear/FlightGearRanges.h"

#include <array>

namespace crewcall {

namespace {

using F = FgField;

struct FieldRange {
    FgField field;
    FlightGearFieldRange range;
};

// Flags, levers and positions are normalized; a needle swings both ways.
constexpr FlightGearFieldRange kFlag{0, 1};
constexpr FlightGearFieldRange kNorm{-0.01, 1.01};
constexpr FlightGearFieldRange kNeedle{-10, 10};
constexpr FlightGearFieldRange kTemperature{-100, 100};
constexpr FlightGearFieldRange kGallons{0, 1e6};
constexpr FlightGearFieldRange kPresses{0, 1e9};

constexpr std::array<FieldRange, kFlightGearFieldCount> kRanges{{
    {F::ElapsedS, {0, 1e8}},                // about three years of simulator time
    {F::GroundSpeedKt, {0, 5000}},          // faster than any aircraft
    {F::IndicatedKt, {-500, 5000}},         // backwards in a tail wind
    {F::TrueKt, {-500, 5000}},
    {F::AltitudeFt, {-5000, 300000}},       // the Dead Sea shore to the edge of space
    {F::GroundElevationM, {-1000, 10000}},
    {F::VerticalSpeedFps, {-2000, 2000}},   // 120,000 ft/min
    {F::OutsideDegc, kTemperature},
    {F::SurfaceDegc, kTemperature},
    {F::Wow0, kFlag},
    {F::Wow1, kFlag},
    {F::Wow2, kFlag},
    {F::Throttle, {-1.01, 1.01}},
    {F::Reverser, kFlag},
    {F::ParkingBrake, kNorm},
    {F::GearDown, kFlag},
    {F::GearPosition, kNorm},
    {F::GearRetractable, kFlag},
    {F::FlapsLever, kNorm},
    {F::FlapsPosition, kNorm},
    {F::FlapsFirstDetent, kNorm},
    {F::Spoilers, kNorm},
    {F::PitotHeat, kFlag},
    {F::NavLights, kFlag},
    {F::Beacon, kFlag},
    {F::LandingLights, kFlag},
    {F::Nav1Mhz, {0, 1000}},                // 0 while the radio is off
    {F::Obs1Deg, {-720, 720}},
    {F::Nav1InRange, kFlag},
    {F::Nav1Loc, kFlag},
    {F::Nav1LocNorm, kNeedle},
    {F::Nav1HasGs, kFlag},
    {F::Nav1GsInRange, kFlag},
    {F::Nav1GsNorm, kNeedle},
    {F::AdfKhz, {0, 10000}},
    {F::AltimeterHpa, {0, 2000}},
    {F::OuterMarker, kFlag},
    {F::MiddleMarker, kFlag},
    {F::InnerMarker, kFlag},
    {F::LocalDayS, {0, 86400}},
    {F::WeightLb, {0, 5e6}},                // twice the heaviest aircraft flown
    {F::FuelLb, {0, 5e6}},
    {F::FuelDensityPpg, {0, 20}},
    {F::Tank0Gal, kGallons},
    {F::Tank0CapacityGal, kGallons},
    {F::Tank1Gal, kGallons},
    {F::Tank1CapacityGal, kGallons},
    {F::Tank2Gal, kGallons},
    {F::Tank2CapacityGal, kGallons},
    {F::Tank3Gal, kGallons},
    {F::Tank3CapacityGal, kGallons},
    {F::KeyShiftC, kPresses},
    {F::KeyKeypad0, kPresses},
    {F::KeyKeypad1, kPresses},
    {F::KeyKeypad2, kPresses},
    {F::KeyKeypad3, kPresses},
    {F::KeyKeypad4, kPresses},
}};

// The table lists every field in stream order, so a field's range is found at its own index.
constexpr bool InStreamOrder() {
    for (std::size_t i = 0; i < kRanges.size(); ++i)
        if (std::size_t(kRanges[i].field) != i) return false;
    return true;
}
static_assert(InStreamOrder(), "every field of the stream has its range, in stream order");

}  // namespace

FlightGearFieldRange FlightGearRange(FgField field) { return kRanges[std::size_t(field)].range; }

}  // namespace crewcall

#include "sim/flightgear/FlightGearRecord.h"

#include "link/FlightFields.h"
#include "link/RecordEncoding.h"
#include "sim/FsuipcModule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace crewcall {

namespace {

using F = FgField;
using Sample = FlightGearSample;

constexpr double kMsPerKt = 1852.0 / 3600.0;
constexpr double kMPerFt = 0.3048;

std::int64_t Round(double value) { return std::llround(value); }
std::int64_t Flag(bool on) { return on ? 1 : 0; }
std::int64_t Lever(double norm) { return Round(std::clamp(norm, 0.0, 1.0) * kFullTravel); }

// A needle of the record: full scale at FlightGear's full deflection, sign as the record wants it.
std::int64_t Needle(double norm, double sign) { return Round(std::clamp(sign * norm, -1.0, 1.0) * kFullNeedle); }

// Binary-coded decimal of the lowest digits of a whole number.
std::int64_t Bcd(std::int64_t number, int digits) {
    std::int64_t bcd = 0;
    for (int digit = 0; digit < digits; ++digit, number /= 10) bcd |= (number % 10) << (4 * digit);
    return bcd;
}

// The localizer needle is positive while the aircraft is right of the course; FlightGear's
// needle points to the course, positive when the course lies to the right.
std::int64_t Localizer(const Sample& s) {
    return s.Flag(F::Nav1InRange) && s.Flag(F::Nav1Loc) ? Needle(s[F::Nav1LocNorm], -1) : 0;
}
// The glide-slope needle is positive while the aircraft is below the path, as FlightGear's is.
std::int64_t GlideSlope(const Sample& s) {
    return s.Flag(F::Nav1InRange) && s.Flag(F::Nav1HasGs) && s.Flag(F::Nav1GsInRange) ? Needle(s[F::Nav1GsNorm], 1) : 0;
}

std::int64_t Throttle(const Sample& s) {
    return Round(s[F::Throttle] * (s.Flag(F::Reverser) ? kFullReverseThrust : kFullThrust));
}

// A fixed gear is down whatever the lever property says.
bool GearFixed(const Sample& s) { return !s.Flag(F::GearRetractable); }
std::int64_t GearLever(const Sample& s) { return GearFixed(s) || s.Flag(F::GearDown) ? kFullTravel : 0; }
std::int64_t GearPosition(const Sample& s) { return GearFixed(s) ? kFullTravel : Lever(s[F::GearPosition]); }

// An aircraft may list its flap detents; with evenly spaced detents the first one is the
// increment. Without a list FlightGear moves the flaps in three equal steps.
constexpr int kFlightGearFlapSteps = 3;
std::int64_t FlapsIncrement(const Sample& s) {
    const double first = s[F::FlapsFirstDetent];
    return first > 0 && first <= 1 ? Lever(first) : Round(double(kFullTravel) / kFlightGearFlapSteps);
}

// NAV1: the four digits of hundredths of a megahertz without the leading 1 (113.05 MHz is 0x1305).
std::int64_t Nav1Freq(const Sample& s) { return Bcd(Round(s[F::Nav1Mhz] * 100) % 10000, 4); }
// ADF: hundreds, tens and units of kilohertz here, thousands and tenths in the extension.
std::int64_t AdfTenths(const Sample& s) { return Round(s[F::AdfKhz] * 10); }
std::int64_t AdfFreq(const Sample& s) { return Bcd(AdfTenths(s) / 10, 3); }
std::int64_t AdfFreqExt(const Sample& s) {
    const std::int64_t tenths = AdfTenths(s);
    return ((tenths / 10000) % 10) << 8 | (tenths % 10);
}

std::int64_t LocalHour(const Sample& s) { return std::int64_t(std::floor(s[F::LocalDayS] / 3600)) % 24; }

struct Conversion {
    std::string_view field;
    std::int64_t (*value)(const Sample&);
};

// The record's fields in its order, each from the sample.
constexpr std::array<Conversion, 34> kConversions{{
    {"ParkingBrake", [](const Sample& s) { return s[F::ParkingBrake] >= 0.5 ? std::int64_t{kParkingBrakeSet} : 0; }},
    {"OnGround", [](const Sample& s) { return Flag(s.Flag(F::Wow0) || s.Flag(F::Wow1) || s.Flag(F::Wow2)); }},
    {"Throttle", Throttle},
    {"GroundSpeed", [](const Sample& s) { return Round(s[F::GroundSpeedKt] * kMsPerKt * kGroundSpeedScale); }},
    {"PitotHeat", [](const Sample& s) { return Flag(s.Flag(F::PitotHeat)); }},
    {"Localizer", Localizer},
    {"GlideSlope", GlideSlope},
    {"SurfaceTemp", [](const Sample& s) { return Round(s[F::SurfaceDegc] * kTemperatureScale); }},
    {"OutsideTemp", [](const Sample& s) { return Round(s[F::OutsideDegc] * kTemperatureScale); }},
    {"TrueAirspeed", [](const Sample& s) { return Round(s[F::TrueKt] * kAirspeedScale); }},
    {"IndicatedAirspeed", [](const Sample& s) { return Round(s[F::IndicatedKt] * kAirspeedScale); }},
    // FlightGear does not say whether an aircraft can reverse its thrust.
    {"ReverseAvail", [](const Sample&) { return std::int64_t(0); }},
    {"Altitude", [](const Sample& s) { return std::int64_t(std::floor(s[F::AltitudeFt] * kMPerFt)); }},
    {"GroundAltitude", [](const Sample& s) { return Round(s[F::GroundElevationM] * kElevationScale); }},
    {"VerticalSpeed", [](const Sample& s) { return Round(s[F::VerticalSpeedFps] * kMPerFt * kVerticalSpeedScale); }},
    // The decision marker is the middle marker; a runway's inner marker, about 100 ft lower, is no
    // second decision.
    {"DecisionMarker", [](const Sample& s) { return Flag(s.Flag(F::MiddleMarker)); }},
    {"OuterMarker", [](const Sample& s) { return Flag(s.Flag(F::OuterMarker)); }},
    {"GearLever", GearLever},
    {"GearPosition", GearPosition},
    {"NavLights", [](const Sample& s) { return Flag(s.Flag(F::NavLights)); }},
    {"BeaconLights", [](const Sample& s) { return Flag(s.Flag(F::Beacon)); }},
    {"LandingLights", [](const Sample& s) { return Flag(s.Flag(F::LandingLights)); }},
    {"FlapsPosition", [](const Sample& s) { return Lever(s[F::FlapsPosition]); }},
    {"FlapsLever", [](const Sample& s) { return Lever(s[F::FlapsLever]); }},
    {"FlapsIncrement", FlapsIncrement},
    {"LocalHour", LocalHour},
    {"Nav1Freq", Nav1Freq},
    {"AdfFreq", AdfFreq},
    {"AdfFreqExt", AdfFreqExt},
    {"AltimeterSetting", [](const Sample& s) { return Round(s[F::AltimeterHpa] * kAltimeterScale); }},
    {"Spoilers", [](const Sample& s) { return Lever(s[F::Spoilers]); }},
    {"ZeroFuelWeight", [](const Sample& s) { return Round(std::max(0.0, s[F::WeightLb] - s[F::FuelLb]) * kWeightScale); }},
    {"Obs1", [](const Sample& s) { return Round(s[F::Obs1Deg]) % 360; }},
    {"FuelUnitWeight", [](const Sample& s) { return Round(s[F::FuelDensityPpg] * kWeightScale); }},
}};

// FlightGear numbers its tanks from the left wing; the record's tank slots are centre, left main,
// left aux, left tip, right main, ... , centre 2.
struct TankSlot {
    FgField gallons;
    FgField capacity;
    int slot;
};
constexpr std::array<TankSlot, 4> kTankSlots{{
    {F::Tank0Gal, F::Tank0CapacityGal, 1},
    {F::Tank1Gal, F::Tank1CapacityGal, 4},
    {F::Tank2Gal, F::Tank2CapacityGal, 0},
    {F::Tank3Gal, F::Tank3CapacityGal, 7},
}};

const std::array<std::string, kFuelTankWords>& TankWordNames() {
    static const auto names = [] {
        std::array<std::string, kFuelTankWords> words;
        for (int word = 0; word < kFuelTankWords; ++word) words[word] = "FuelTanks" + std::to_string(word);
        return words;
    }();
    return names;
}

void AppendTanks(const Sample& s, std::vector<RecordValue>& out) {
    std::array<std::int64_t, kFuelTankWords> words{};
    for (const TankSlot& tank : kTankSlots) {
        const double capacity = s[tank.capacity];
        if (capacity <= 0) continue;
        words[2 * tank.slot] = Round(std::clamp(s[tank.gallons] / capacity, 0.0, 1.0) * kFullTankLevel);
        words[2 * tank.slot + 1] = Round(capacity);
    }
    for (int word = 0; word < kFuelTankWords; ++word) out.push_back({TankWordNames()[word], words[word]});
}

}  // namespace

std::vector<RecordValue> ConvertFlightGearSample(const FlightGearSample& sample) {
    std::vector<RecordValue> values;
    values.reserve(kConversions.size() + kFuelTankWords);
    for (const Conversion& conversion : kConversions) values.push_back({conversion.field, conversion.value(sample)});
    AppendTanks(sample, values);
    return values;
}

void WriteFlightGearRecord(const FlightGearSample& sample, FsuipcModule& module) {
    for (const RecordValue& value : ConvertFlightGearSample(sample)) {
        const FlightFieldInfo* info = FindFlightField(value.field);
        module.WriteValue(info->offset, info->bytes, value.value);
    }
}

}  // namespace crewcall

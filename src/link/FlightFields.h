#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace crewcall {

// The simulator values sampled every tick, in the order they are requested: name, offset in the
// simulator's offset memory, width in bytes, and whether the raw value is signed.
// X(name, type, offset)
#define CREWCALL_FLIGHT_VALUES(X)          \
    X(ParkingBrake, std::int16_t, 0x0BC8)      \
    X(OnGround, std::int16_t, 0x0366)          \
    X(Throttle, std::int16_t, 0x088C)          \
    X(GroundSpeed, std::int32_t, 0x02B4)       \
    X(PitotHeat, std::int8_t, 0x029C)          \
    X(Localizer, std::int8_t, 0x0C48)          \
    X(GlideSlope, std::int8_t, 0x0C49)         \
    X(SurfaceTemp, std::int16_t, 0x0EC0)       \
    X(OutsideTemp, std::int16_t, 0x0E8C)       \
    X(TrueAirspeed, std::int32_t, 0x02B8)      \
    X(IndicatedAirspeed, std::int32_t, 0x02BC) \
    X(ReverseAvail, std::int16_t, 0x0B00)      \
    X(Altitude, std::int32_t, 0x0574)          \
    X(GroundAltitude, std::int32_t, 0x0020)    \
    X(VerticalSpeed, std::int32_t, 0x02C8)     \
    X(DecisionMarker, std::int16_t, 0x0BAE)    \
    X(OuterMarker, std::int16_t, 0x0BB0)       \
    X(GearLever, std::int32_t, 0x0BE8)         \
    X(GearPosition, std::int32_t, 0x0BEC)      \
    X(NavLights, std::int8_t, 0x0280)          \
    X(BeaconLights, std::int8_t, 0x0281)       \
    X(LandingLights, std::int8_t, 0x028C)      \
    X(FlapsPosition, std::int32_t, 0x0BE0)     \
    X(FlapsLever, std::int32_t, 0x0BDC)        \
    X(FlapsIncrement, std::uint16_t, 0x3BFA)   \
    X(LocalHour, std::int8_t, 0x0238)          \
    X(Nav1Freq, std::int16_t, 0x0350)          \
    X(AdfFreq, std::int16_t, 0x034C)           \
    X(AdfFreqExt, std::int16_t, 0x0356)        \
    X(AltimeterSetting, std::int16_t, 0x0330)  \
    X(Spoilers, std::int32_t, 0x0BD0)          \
    X(ZeroFuelWeight, std::int32_t, 0x3BFC)    \
    X(Obs1, std::int16_t, 0x0C4E)              \
    X(FuelUnitWeight, std::int16_t, 0x0AF4)

inline constexpr int kFuelTankWords = 22;

// Offsets of the 22 fuel-tank words: seven (level, capacity) pairs from 0x0B74, then four from 0x1244.
constexpr std::array<std::uint32_t, kFuelTankWords> FuelTankOffsets() {
    std::array<std::uint32_t, kFuelTankWords> offsets{};
    for (int i = 0; i < 14; ++i) offsets[i] = 0x0B74 + 4 * i;
    for (int i = 0; i < 8; ++i) offsets[14 + i] = 0x1244 + 4 * i;
    return offsets;
}

// One sampled field as the wire sees it, for tools that address fields by name (traces, the
// simulator stand-in). FuelTanks appears as FuelTanks0 .. FuelTanks21.
struct FlightFieldInfo {
    std::string_view name;
    std::uint32_t offset;
    std::uint32_t bytes;
    bool isSigned;
};

// Every sampled field in request order (the fuel tanks last, as in the record).
const std::array<FlightFieldInfo, 34 + kFuelTankWords>& FlightFieldTable();

// The field of that name, or nullptr.
const FlightFieldInfo* FindFlightField(std::string_view name);

}  // namespace crewcall

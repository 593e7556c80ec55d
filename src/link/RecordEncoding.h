#pragma once
#include <cstdint>

namespace crewcall {

// How the flight-data record encodes its values: a plain unit times a scale, or a share of a
// full-scale word. Everything that writes the record (the built-in flight, the FlightGear bridge)
// and everything that reads it (the crew, the cabin programme) uses these. They are whole numbers:
// a raw value divided by one stays a whole-number division, and a product with a double is exact.

// Levers and surfaces (gear, flaps, spoilers): 0 up or retracted, this at the end of their travel.
inline constexpr std::int32_t kFullTravel = 16383;

// The thrust lever: this at full forward thrust, 0 at idle, negative in the reverse range down to
// kFullReverseThrust.
inline constexpr std::int32_t kFullThrust = 16384;
inline constexpr std::int32_t kFullReverseThrust = -4096;

// The reverse-thrust word of an aircraft that has thrust reversers (0 when it has none).
inline constexpr std::int32_t kHasReverseThrust = -4096;

// The parking brake fully set (0 released).
inline constexpr std::int32_t kParkingBrakeSet = 32767;

// A fuel tank's level: its fraction full times 128 × 65536, so a full tank reads this.
inline constexpr std::int32_t kFullTankLevel = 8388608;

// Localizer and glide-slope needles at full deflection, either side.
inline constexpr std::int32_t kFullNeedle = 127;

// Scales: the raw value is the plain unit times the scale.
inline constexpr std::int32_t kAirspeedScale = 128;        // true and indicated airspeed: knots
inline constexpr std::int32_t kGroundSpeedScale = 65536;   // ground speed: metres per second
inline constexpr std::int32_t kVerticalSpeedScale = 256;   // vertical speed: metres per second
inline constexpr std::int32_t kElevationScale = 256;       // ground elevation: metres (the altitude is whole metres)
inline constexpr std::int32_t kTemperatureScale = 256;     // temperatures: degrees Celsius
inline constexpr std::int32_t kAltimeterScale = 16;        // altimeter setting: millibars
inline constexpr std::int32_t kWeightScale = 256;          // zero-fuel weight, fuel per gallon: pounds

}  // namespace crewcall

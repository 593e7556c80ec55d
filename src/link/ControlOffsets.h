#pragma once
#include <cstdint>

namespace crewcall {

// Where the crew moves the aircraft's controls when the pilot tells it to.
inline constexpr std::uint32_t kGearControlOffset = 0x0BE8;   // 32-bit: 0 up, 16383 down
inline constexpr std::uint32_t kFlapsControlOffset = 0x0BDC;  // 32-bit: the lever, 0 up to 16383
inline constexpr std::uint32_t kLightsOffset = 0x0D0C;        // 16-bit: one bit a light switch
inline constexpr std::uint16_t kLandingLightsBit = 1u << 2;

inline constexpr std::int32_t kGearControlUp = 0;
inline constexpr std::int32_t kGearControlDown = 16383;
inline constexpr std::int32_t kFlapsControlFull = 16383;

}  // namespace crewcall

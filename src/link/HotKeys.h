#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace crewcall {

// Where the simulator keeps its hot-key slots and the pushback, and the six keys the companion
// claims there, in slot order: Shift+C (the user's go-ahead), then keypad 0 to 4 (the pushback).
inline constexpr std::uint32_t kHotKeyCountOffset = 0x320C;
inline constexpr std::uint32_t kFirstHotKeySlot = 0x3210;
inline constexpr std::uint32_t kPushbackStateOffset = 0x31F0;
inline constexpr std::uint32_t kPushbackCommandOffset = 0x31F4;
// No pushback under way, and the command that stops one.
inline constexpr std::int32_t kPushbackIdle = 3;

struct HotKey {
    std::uint8_t code;   // Windows virtual-key code
    std::uint8_t shift;  // 1 with Shift held, 0 without
    std::string_view name;
};

inline constexpr std::array<HotKey, 6> kHotKeys = {{
    {0x43, 1, "ShiftC"},
    {0x60, 0, "Num0"},
    {0x61, 0, "Num1"},
    {0x62, 0, "Num2"},
    {0x63, 0, "Num3"},
    {0x64, 0, "Num4"},
}};
inline constexpr HotKey kShiftC = kHotKeys[0];

}  // namespace crewcall

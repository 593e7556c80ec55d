#pragma once
// The entry functions of the fuzz targets. Each takes one input, drives one outside-facing reader
// of the system with it and checks what must hold whatever the input; a broken rule throws
// FuzzFinding (a memory error is the sanitizers' to find). libFuzzer calls them through
// LibFuzzerMain.cpp; the regression test program feeds them the stored inputs.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace crewcall::fuzz {

// A rule the input broke. Not a std::exception, so that no handler in the system catches it.
struct FuzzFinding {
    std::string what;
};

// Throws FuzzFinding with what when holds is false.
inline void Require(bool holds, std::string_view what) {
    if (!holds) throw FuzzFinding{std::string(what)};
}

// Whether text holds printable ASCII only: what a message quoting outside input may hold.
inline bool Printable(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
    return true;
}

using FuzzEntry = void (*)(std::span<const std::uint8_t> input);

void TraceReader(std::span<const std::uint8_t> input);
void SettingsFile(std::span<const std::uint8_t> input);
void RequestWalk(std::span<const std::uint8_t> input);
void ClientCopyBack(std::span<const std::uint8_t> input);
void PosixWireMessages(std::span<const std::uint8_t> input);
void SoundNames(std::span<const std::uint8_t> input);
void NumberConversion(std::span<const std::uint8_t> input);
void SpokenNumbers(std::span<const std::uint8_t> input);
void FlightGearDatagram(std::span<const std::uint8_t> input);
void FlightGearRecordingReader(std::span<const std::uint8_t> input);
void SettingsAndLogPlace(std::span<const std::uint8_t> input);

struct FuzzTarget {
    std::string_view name;  // the folder name of its corpus and regressions
    FuzzEntry entry;
};

inline constexpr FuzzTarget kFuzzTargets[] = {
    {"trace_reader", TraceReader},       {"settings_file", SettingsFile},
    {"request_walk", RequestWalk},       {"client_copy_back", ClientCopyBack},
    {"posix_wire", PosixWireMessages},   {"sound_names", SoundNames},
    {"number_conversion", NumberConversion}, {"spoken_numbers", SpokenNumbers},
    {"flightgear_datagram", FlightGearDatagram}, {"flightgear_recording", FlightGearRecordingReader},
    {"settings_log_place", SettingsAndLogPlace},
};

}  // namespace crewcall::fuzz

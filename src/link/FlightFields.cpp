/*
 * Builds, at compile time, one table describing the sampled fields from the header's field list
 * and tank offsets, then serves it whole or searched by name.
 */
#include "link/FlightFields.h"

#include <type_traits>

namespace crewcall {

namespace {

constexpr std::array<std::string_view, kFuelTankWords> kFuelTankNames = {
    "FuelTanks0",  "FuelTanks1",  "FuelTanks2",  "FuelTanks3",  "FuelTanks4",  "FuelTanks5",
    "FuelTanks6",  "FuelTanks7",  "FuelTanks8",  "FuelTanks9",  "FuelTanks10", "FuelTanks11",
    "FuelTanks12", "FuelTanks13", "FuelTanks14", "FuelTanks15", "FuelTanks16", "FuelTanks17",
    "FuelTanks18", "FuelTanks19", "FuelTanks20", "FuelTanks21"};

constexpr auto BuildTable() {
    // The 34 must match the field list's row count: an extra row indexes past the end and stops
    // compilation, a missing one leaves a blank last entry.
    std::array<FlightFieldInfo, 34 + kFuelTankWords> table{};
    std::size_t i = 0;
#define CREWCALL_FIELD_ROW(name, type, offset) \
    table[i++] = FlightFieldInfo{#name, offset, sizeof(type), std::is_signed_v<type>};
    CREWCALL_FLIGHT_VALUES(CREWCALL_FIELD_ROW)
#undef CREWCALL_FIELD_ROW
    const auto tanks = FuelTankOffsets();
    // Tank 14, for example, lands in row 48 with offset 0x1244.
    for (int k = 0; k < kFuelTankWords; ++k) table[i++] = FlightFieldInfo{kFuelTankNames[k], tanks[k], 4, true};
    return table;
}

constexpr auto kTable = BuildTable();

}  // namespace

const std::array<FlightFieldInfo, 34 + kFuelTankWords>& FlightFieldTable() { return kTable; }

// Matching is exact and case-sensitive; the pointer stays valid for the program's life.
const FlightFieldInfo* FindFlightField(std::string_view name) {
    for (const auto& field : kTable)
        if (field.name == name) return &field;
    return nullptr;
}

}  // namespace crewcall

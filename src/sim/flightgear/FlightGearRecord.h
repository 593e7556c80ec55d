#pragma once
#include "sim/flightgear/FlightGearStream.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace crewcall {

class FsuipcModule;

// One flight-data field in its raw encoding, by the field's name in the record (FuelTanks0 ..
// FuelTanks21 for the tank words).
struct RecordValue {
    std::string_view field;
    std::int64_t value;
};

// Every field of the flight-data record from one FlightGear sample, in the record's order. The
// marker flags are taken as they stand in the sample: holding them is the bridge's business.
std::vector<RecordValue> ConvertFlightGearSample(const FlightGearSample& sample);

// Puts the converted sample into the simulator stand-in.
void WriteFlightGearRecord(const FlightGearSample& sample, FsuipcModule& module);

}  // namespace crewcall

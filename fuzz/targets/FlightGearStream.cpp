// FlightGear's stream from whoever sends to the bridge's port, and recordings of it: any bytes are
// either a sample of finite values inside their ranges, which the bridge turns into a record, or
// refused with a short, printable message.
#include "FuzzTargets.h"
#include "sim/flightgear/FlightGearRecording.h"
#include "sim/flightgear/FlightGearBridge.h"
#include "sim/flightgear/FlightGearRanges.h"
#include "sim/flightgear/FlightGearStream.h"
#include "sim/FsuipcModule.h"
#include "sim/RecordingLimits.h"

#include <cmath>
#include <sstream>

namespace crewcall::fuzz {

namespace {

void RequireShortRefusal(const std::string& message, std::size_t limit) {
    Require(message.size() <= limit, "a refusal quotes a few dozen characters at most");
    Require(Printable(message), "a refusal is printable");
}

}  // namespace

void FlightGearDatagram(std::span<const std::uint8_t> input) {
    const std::string datagram(reinterpret_cast<const char*>(input.data()), input.size());
    FlightGearSample sample;
    try {
        sample = ParseFlightGearLine(datagram);
    } catch (const FlightGearLineError& error) {
        RequireShortRefusal(error.what(), 120);
        return;
    }
    for (std::size_t i = 0; i < kFlightGearFieldCount; ++i) {
        const FlightGearFieldRange range = FlightGearRange(FgField(i));
        Require(std::isfinite(sample.values[i]) && sample.values[i] >= range.lowest && sample.values[i] <= range.highest,
                "an accepted sample holds finite values in their ranges");
    }
    FsuipcModule module;
    FlightGearBridge bridge(module);
    bridge.Apply(sample, 0);
    bridge.Apply(sample, 100);
}

void FlightGearRecordingReader(std::span<const std::uint8_t> input) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(input.data()), input.size()));
    FsuipcModule module;
    try {
        FlightGearRecording recording(in, "r", module);
        const std::int64_t end = *recording.EndMs();
        Require(end >= 0 && end <= kLongestRecordingMs, "the recording ends within its time limit");
        // A sample line takes at least a byte and a comma a field; it keeps 16 bytes and 9 for each
        // field that changed. The vectors may hold twice what they use.
        const std::size_t samples = input.size() / (2 * kFlightGearFieldCount - 1) + 1;
        Require(recording.MemoryBytes() <= 2 * samples * (16 + 9 * kFlightGearFieldCount), "only changes are kept");
        recording.AdvanceTo(end);
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        Require(message.rfind("r:", 0) == 0, "a refusal names the line");
        RequireShortRefusal(message, 140);
    }
}

}  // namespace crewcall::fuzz

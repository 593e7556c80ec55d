#pragma once
#include "sim/flightgear/FlightGearBridge.h"
#include "sim/flightgear/FlightGearStream.h"
#include "sim/FlightSource.h"

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace crewcall {

class FsuipcModule;

// A recorded FlightGear stream played through the bridge: the lines FlightGear wrote with the
// crewcall protocol (its file output, or datagrams captured one a line), '#' starting a comment
// line. Each sample arrives at its own elapsed simulator time, counted from the first sample,
// which arrives at firstSampleMs; over at the last one. A gap of two seconds or more between two
// samples is the stream stopping and coming back. The recording's end is the run's end, not the
// stream stopping.
class FlightGearRecording final : public FlightSource {
public:
    // Reads the recording; a malformed one is refused with std::runtime_error naming the line.
    FlightGearRecording(std::istream& in, const std::string& sourceName, FsuipcModule& module,
                        std::int64_t firstSampleMs = 0);
    static std::vector<FlightGearSample> Parse(std::istream& in, const std::string& sourceName);

    void AdvanceTo(std::int64_t ms) override;
    std::optional<std::int64_t> EndMs() const override;
    bool Answering(std::int64_t ms) override;

private:
    std::int64_t SampleMs(std::size_t index) const;

    std::vector<FlightGearSample> samples_;
    FlightGearBridge bridge_;
    std::int64_t firstSampleMs_;
    std::size_t next_ = 0;
};

// The recording in that file (std::runtime_error when it cannot be read).
std::unique_ptr<FlightSource> LoadFlightGearRecording(const std::string& path, FsuipcModule& module,
                                                      std::int64_t firstSampleMs = 0);

}  // namespace crewcall

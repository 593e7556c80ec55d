#pragma once
#include "sim/flightgear/FlightGearBridge.h"
#include "sim/flightgear/FlightGearStream.h"
#include "sim/FlightSource.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace crewcall {

class FsuipcModule;

// A recorded FlightGear stream played through the bridge: the lines FlightGear wrote with the
// crewcall protocol (its file output, or datagrams captured one a line), '#' starting a comment
// line. Each sample arrives at its own elapsed simulator time, counted from the first sample,
// which arrives at firstSampleMs; over at the last one. A gap of two seconds or more between two
// samples is the stream stopping and coming back. The recording's end is the run's end, not the
// stream stopping.
//
// As with traces, only what changes is kept: each sample costs 16 bytes and each field that
// differs from the sample before 9, so a recording, whose values mostly hold, takes a small part
// of its file's size. Lines over the trace's limit and times past its 48 hours are refused.
// Samples with a value out of its field's range are left out, as the bridge leaves them out live
// (FlightGear sends such while it loads); a line that is no sample refuses the recording.
class FlightGearRecording final : public FlightSource {
public:
    // Reads the recording; a malformed one is refused with std::runtime_error naming the line.
    FlightGearRecording(std::istream& in, const std::string& sourceName, FsuipcModule& module,
                        std::int64_t firstSampleMs = 0);

    void AdvanceTo(std::int64_t ms) override;
    std::optional<std::int64_t> EndMs() const override;
    bool Answering(std::int64_t ms) override;
    // The bytes the kept samples and changes take.
    std::size_t MemoryBytes() const;
    // How many samples were left out for a value out of range.
    std::size_t RefusedSamples() const { return refused_; }

private:
    struct Moment {
        std::int64_t ms;
        std::size_t changesEnd;
    };

    void Read(std::istream& in, const std::string& sourceName);
    void Keep(const FlightGearSample& sample, std::int64_t ms);

    std::vector<Moment> moments_;
    std::vector<std::uint8_t> changedFields_;  // each change's field, beside its value
    std::vector<double> changedValues_;
    std::vector<std::pair<std::size_t, std::string>> aircraft_;  // the moments the aircraft's name changes at
    FlightGearSample kept_;     // the sample as the changes read so far leave it
    FlightGearSample playing_;  // the sample as the changes played so far leave it
    FlightGearBridge bridge_;
    std::int64_t firstSampleMs_;
    std::size_t next_ = 0;
    std::size_t refused_ = 0;
    std::string firstRefusal_;  // where and why the first sample was left out
};

// The recording in that file (std::runtime_error when it cannot be read).
std::unique_ptr<FlightSource> LoadFlightGearRecording(const std::string& path, FsuipcModule& module,
                                                      std::int64_t firstSampleMs = 0);

}  // namespace crewcall

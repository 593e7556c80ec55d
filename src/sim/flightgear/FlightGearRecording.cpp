/*
 * Loads a whole recorded stream up front and replays it into the bridge as time advances. Read
 * parses and checks each line, and Keep stores it as a moment plus the fields that changed.
 * AdvanceTo rebuilds the full samples by applying those changes in order, so moments can only be
 * played forward and none may be skipped. The cursor next_ marks the first moment not yet played.
 */
#include "sim/flightgear/FlightGearRecording.h"

#include "common/BoundedLines.h"
#include "sim/RecordingLimits.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace crewcall {

namespace {

std::runtime_error LineError(const std::string& sourceName, int line, const std::string& what) {
    return std::runtime_error(sourceName + ":" + std::to_string(line) + ": " + what);
}

}  // namespace

FlightGearRecording::FlightGearRecording(std::istream& in, const std::string& sourceName, FsuipcModule& module,
                                         std::int64_t firstSampleMs)
    : bridge_(module), firstSampleMs_(firstSampleMs) {
    // Runs after every member is initialized, as Keep already adds firstSampleMs_ to each time.
    Read(in, sourceName);
}

void FlightGearRecording::Read(std::istream& in, const std::string& sourceName) {
    BoundedLines lines(in, kLongestRecordingLine);
    std::string line;
    double firstS = 0;
    double lastS = 0;
    for (;;) {
        try {
            if (!lines.Next(line)) break;
        } catch (const std::length_error& error) {
            throw LineError(sourceName, lines.Number(), error.what());
        }
        if (line.empty() || line[0] == '#') continue;
        FlightGearSample sample;
        try {
            sample = ParseFlightGearLine(line);
        } catch (const FlightGearLineError& error) {
            // While it loads, FlightGear sends values no aircraft has (an altitude of -9999 ft
            // before its scenery is there); the bridge leaves such samples out, live and here.
            if (error.Fault() != FlightGearFault::OutOfRange) throw LineError(sourceName, lines.Number(), error.what());
            // Only the first refusal's text is kept, for the error raised when no sample at all is
            // left.
            if (refused_++ == 0) firstRefusal_ = LineError(sourceName, lines.Number(), error.what()).what();
            continue;
        }
        const double elapsedS = sample[FgField::ElapsedS];
        // Time zero is the first accepted sample, so refused ones before it do not shift the run.
        // Equal times pass the next check; only a step back is refused.
        if (moments_.empty()) firstS = lastS = elapsedS;
        if (elapsedS < lastS) throw LineError(sourceName, lines.Number(), "the elapsed time goes back");
        // With a first sample at 12.5 s, one at 13.0 s gives 500 ms; Keep then adds
        // firstSampleMs_, so a start at 2000 puts it at 2500.
        const std::int64_t ms = std::llround((elapsedS - firstS) * 1000);
        if (ms > kLongestRecordingMs)
            throw LineError(sourceName, lines.Number(),
                            "the elapsed time is beyond " + std::to_string(kLongestRecordingMs / 3600000) + " hours of flight");
        lastS = elapsedS;
        Keep(sample, ms);
    }
    if (moments_.empty())
        throw std::runtime_error(refused_ == 0 ? sourceName + ": no samples"
                                               : sourceName + ": no samples in range (the first refused: " + firstRefusal_ + ")");
}

// Every sample is a moment, as the bridge holds its markers and counts its keys by the samples'
// times; only the fields that differ from the sample before are kept with it.
void FlightGearRecording::Keep(const FlightGearSample& sample, std::int64_t ms) {
    // The first sample stores all 57 fields, so playback needs no other starting point. If the
    // second changes two fields, the changesEnd values are 57 and 59, and the second moment owns
    // changes 57 and 58.
    for (std::size_t field = 0; field < kFlightGearFieldCount; ++field) {
        if (!moments_.empty() && sample.values[field] == kept_.values[field]) continue;
        changedFields_.push_back(std::uint8_t(field));
        changedValues_.push_back(sample.values[field]);
    }
    // moments_.size() is the index this sample is about to get, so the name has to be noted before
    // the moment is pushed.
    if (moments_.empty() || sample.aircraft != kept_.aircraft) aircraft_.push_back({moments_.size(), sample.aircraft});
    kept_ = sample;
    moments_.push_back({firstSampleMs_ + ms, changedValues_.size()});
}

void FlightGearRecording::AdvanceTo(std::int64_t ms) {
    for (; next_ < moments_.size() && moments_[next_].ms <= ms; ++next_) {
        const std::size_t begin = next_ == 0 ? 0 : moments_[next_ - 1].changesEnd;
        for (std::size_t change = begin; change < moments_[next_].changesEnd; ++change)
            playing_.values[changedFields_[change]] = changedValues_[change];
        // Finds the last name change at or before next_. With changes at moments 0 and 40, moment
        // 39 searches for 40 and steps back to the first name; moment 40 searches for 41 and gets
        // the second.
        const auto named = std::lower_bound(aircraft_.begin(), aircraft_.end(), std::pair{next_ + 1, std::string()});
        if (named != aircraft_.begin()) playing_.aircraft = std::prev(named)->second;
        bridge_.Apply(playing_, moments_[next_].ms);
    }
}

// back() is valid because Read throws when it has kept no moment.
std::optional<std::int64_t> FlightGearRecording::EndMs() const { return moments_.back().ms; }

std::size_t FlightGearRecording::MemoryBytes() const {
    return moments_.capacity() * sizeof(Moment) + changedFields_.capacity() * sizeof(std::uint8_t) +
           changedValues_.capacity() * sizeof(double) + aircraft_.capacity() * sizeof(aircraft_[0]);
}

// Once the last moment is played the bridge is no longer asked, so the silence after it does not
// free the hot-key claims.
bool FlightGearRecording::Answering(std::int64_t ms) { return next_ == moments_.size() || bridge_.Serving(ms); }

std::unique_ptr<FlightSource> LoadFlightGearRecording(const std::string& path, FsuipcModule& module,
                                                      std::int64_t firstSampleMs) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the FlightGear recording " + path);
    return std::make_unique<FlightGearRecording>(in, path, module, firstSampleMs);
}

}  // namespace crewcall

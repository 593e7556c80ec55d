#include "sim/flightgear/FlightGearRecording.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace crewcall {

std::vector<FlightGearSample> FlightGearRecording::Parse(std::istream& in, const std::string& sourceName) {
    std::vector<FlightGearSample> samples;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        try {
            samples.push_back(ParseFlightGearLine(line));
        } catch (const std::invalid_argument& error) {
            throw std::runtime_error(sourceName + ":" + std::to_string(number) + ": " + error.what());
        }
        if (samples.size() > 1 && samples.back()[FgField::ElapsedS] < samples[samples.size() - 2][FgField::ElapsedS])
            throw std::runtime_error(sourceName + ":" + std::to_string(number) + ": the elapsed time goes back");
    }
    if (samples.empty()) throw std::runtime_error(sourceName + ": no samples");
    return samples;
}

FlightGearRecording::FlightGearRecording(std::istream& in, const std::string& sourceName, FsuipcModule& module,
                                         std::int64_t firstSampleMs)
    : samples_(Parse(in, sourceName)), bridge_(module), firstSampleMs_(firstSampleMs) {}

std::int64_t FlightGearRecording::SampleMs(std::size_t index) const {
    return firstSampleMs_ +
           std::llround((samples_[index][FgField::ElapsedS] - samples_.front()[FgField::ElapsedS]) * 1000);
}

void FlightGearRecording::AdvanceTo(std::int64_t ms) {
    for (; next_ < samples_.size() && SampleMs(next_) <= ms; ++next_) bridge_.Apply(samples_[next_], SampleMs(next_));
}

std::optional<std::int64_t> FlightGearRecording::EndMs() const { return SampleMs(samples_.size() - 1); }

bool FlightGearRecording::Answering(std::int64_t ms) { return next_ == samples_.size() || bridge_.Serving(ms); }

std::unique_ptr<FlightSource> LoadFlightGearRecording(const std::string& path, FsuipcModule& module,
                                                      std::int64_t firstSampleMs) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the FlightGear recording " + path);
    return std::make_unique<FlightGearRecording>(in, path, module, firstSampleMs);
}

}  // namespace crewcall

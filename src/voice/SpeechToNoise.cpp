#include "voice/SpeechToNoise.h"

#include <algorithm>
#include <cmath>

namespace crewcall {

namespace {

// The speech's level: its loudest frames but the very loudest few; the noise's: its quietest but
// the very quietest few (a dropout is no measure of the noise).
constexpr double kSpeechQuantile = 0.95;
constexpr double kNoiseQuantile = 0.10;
constexpr std::size_t kFewestFrames = 10;

double Quantile(std::vector<double> values, double q) {
    const auto at = values.begin() + std::ptrdiff_t(q * double(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

}  // namespace

void SpeechToNoise::Reset() {
    frames_.clear();
    energy_ = 0;
    inFrame_ = 0;
}

void SpeechToNoise::Add(std::span<const std::int16_t> samples) {
    for (const std::int16_t sample : samples) {
        energy_ += double(sample) * sample;
        if (++inFrame_ < kFrameSamples) continue;
        frames_.push_back(energy_ / kFrameSamples);
        energy_ = 0;
        inFrame_ = 0;
    }
}

double SpeechToNoise::Db() const {
    if (frames_.size() < kFewestFrames) return 0;
    // A floor of one unit of the samples' scale: digital silence is not infinitely quiet.
    const double noise = std::max(Quantile(frames_, kNoiseQuantile), 1.0);
    const double speech = std::max(Quantile(frames_, kSpeechQuantile), noise);
    return 10 * std::log10(speech / noise);
}

}  // namespace crewcall

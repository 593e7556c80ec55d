#include "voice/NoiseSuppressor.h"

#include "voice/Fft.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace crewcall {

namespace {

constexpr std::size_t kBands = NoiseSuppressor::kFrameSamples / 2 + 1;
// The noise is learnt from this share of the first frames, the quietest (the moment before the
// pilot speaks and the pauses between his words).
constexpr double kQuietestShare = 0.2;
// A later frame whose power stays within this many times the noise's is taken as noise alone,
// and the estimate moves this much towards it: the noise follows a changing engine slowly, and
// speech, far louder, leaves it alone.
constexpr double kNoiseOnly = 2.0;
constexpr double kNoiseFollow = 0.05;
// Power below one unit of the samples' scale is no noise to take away.
constexpr double kLeastPower = 1.0;

double Total(const std::vector<double>& power) { return std::accumulate(power.begin(), power.end(), 0.0); }

}  // namespace

NoiseSuppressor::NoiseSuppressor(const NoiseSuppression& settings)
    : settings_(settings), window_(kFrameSamples), spectrum_(kFrameSamples) {
    for (int i = 0; i < kFrameSamples; ++i)
        window_[std::size_t(i)] = std::sqrt(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kFrameSamples));
    Start({});
}

std::vector<std::int16_t> NoiseSuppressor::Start(std::span<const std::int16_t> firstHeard) {
    input_.assign(kFrameSamples, 0.0);
    overlap_.assign(kHopSamples, 0.0);
    cleanBefore_.assign(kBands, 0.0);
    filled_ = 0;
    in_ = out_ = 0;
    skip_ = kHopSamples;
    LearnNoise(firstHeard);
    return Process(firstHeard);
}

std::vector<double> NoiseSuppressor::Analyse(std::span<const double> frame) {
    for (std::size_t i = 0; i < spectrum_.size(); ++i) spectrum_[i] = frame[i] * window_[i];
    Fft(spectrum_, false);
    std::vector<double> power(kBands);
    for (std::size_t k = 0; k < kBands; ++k) power[k] = std::norm(spectrum_[k]);
    return power;
}

void NoiseSuppressor::LearnNoise(std::span<const std::int16_t> samples) {
    std::vector<std::vector<double>> frames;
    std::vector<double> frame(kFrameSamples);
    for (std::size_t at = 0; at + kFrameSamples <= samples.size(); at += kHopSamples) {
        std::copy(samples.begin() + std::ptrdiff_t(at), samples.begin() + std::ptrdiff_t(at + kFrameSamples), frame.begin());
        frames.push_back(Analyse(frame));
    }
    noise_.assign(kBands, kLeastPower);
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end(), [](const auto& a, const auto& b) { return Total(a) < Total(b); });
    const std::size_t quietest = std::max<std::size_t>(1, std::size_t(kQuietestShare * double(frames.size())));
    for (std::size_t k = 0; k < kBands; ++k) {
        double sum = 0;
        for (std::size_t f = 0; f < quietest; ++f) sum += frames[f][k];
        noise_[k] = std::max(sum / double(quietest), kLeastPower);
    }
}

std::vector<std::int16_t> NoiseSuppressor::Process(std::span<const std::int16_t> samples) {
    std::vector<std::int16_t> out;
    Take(samples, out);
    return out;
}

std::vector<std::int16_t> NoiseSuppressor::Flush() {
    // Silence after the end pushes the last frames through; only as much comes out as went in.
    const std::vector<std::int16_t> silence(std::size_t(kHopSamples - filled_ + kHopSamples), 0);
    const std::int64_t taken = in_, given = out_;
    std::vector<std::int16_t> out;
    Take(silence, out);
    out.resize(std::size_t(std::clamp<std::int64_t>(taken - given, 0, std::int64_t(out.size()))));
    in_ = out_ = taken;
    return out;
}

void NoiseSuppressor::Take(std::span<const std::int16_t> samples, std::vector<std::int16_t>& out) {
    for (const std::int16_t sample : samples) {
        input_[std::size_t(kHopSamples + filled_)] = sample;
        ++in_;
        if (++filled_ == kHopSamples) Frame(out);
    }
}

// One frame of the last 32 ms: each band scaled by its Wiener gain, the frame windowed again and
// overlapped with the last one's second half.
void NoiseSuppressor::Frame(std::vector<std::int16_t>& out) {
    const std::vector<double> power = Analyse(input_);
    const double total = Total(power);
    if (total < kNoiseOnly * Total(noise_))
        for (std::size_t k = 0; k < kBands; ++k) noise_[k] += kNoiseFollow * (std::max(power[k], kLeastPower) - noise_[k]);
    for (std::size_t k = 0; k < kBands; ++k) {
        double gain = 1;
        if (settings_.on) {
            const double noise = settings_.overSubtraction * noise_[k];
            const double posterior = power[k] / noise;
            const double prior = settings_.smoothing * cleanBefore_[k] / noise +
                                 (1 - settings_.smoothing) * std::max(posterior - 1, 0.0);
            gain = std::max(prior / (1 + prior), settings_.floor);
        }
        cleanBefore_[k] = gain * gain * power[k];
        spectrum_[k] *= gain;
        // A real sound's spectrum mirrors itself: the upper half follows the lower.
        if (k > 0 && k < kBands - 1) spectrum_[std::size_t(kFrameSamples) - k] = std::conj(spectrum_[k]);
    }
    Fft(spectrum_, true);
    for (int i = 0; i < kFrameSamples; ++i) {
        const double value = spectrum_[std::size_t(i)].real() / kFrameSamples * window_[std::size_t(i)];
        if (i < kHopSamples) {
            // The first half of the very first frame lies before the utterance: none of it is given back.
            const double sample = value + overlap_[std::size_t(i)];
            if (skip_ > 0) {
                --skip_;
                continue;
            }
            out.push_back(std::int16_t(std::clamp(std::lround(sample), -32768L, 32767L)));
            ++out_;
        } else {
            overlap_[std::size_t(i - kHopSamples)] = value;
        }
    }
    std::copy(input_.begin() + kHopSamples, input_.end(), input_.begin());
    filled_ = 0;
}

}  // namespace crewcall

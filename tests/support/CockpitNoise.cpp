/*
 * Synthesises noise and mixes it under speech at a chosen signal-to-noise ratio. MixInCockpitNoise
 * pads the speech, asks CockpitNoise for as many samples, measures both powers and scales only the
 * noise, so the speech keeps its level. The caller's generator supplies the randomness and
 * advances with each call, so the same seed and call order give the same samples.
 */
#include "support/CockpitNoise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace crewcall {

namespace {

constexpr int kRate = 16000;

double Power(const std::vector<double>& x, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += x[i] * x[i];
    return to > from ? sum / double(to - from) : 0;
}

double ActivePower(const std::vector<double>& x, std::size_t from, std::size_t to) {
    // 16000 / 50 = 320 samples a frame; a remainder shorter than that is left out.
    constexpr std::size_t kFrame = kRate / 50;
    std::vector<double> frames;
    for (std::size_t at = from; at + kFrame <= to; at += kFrame) frames.push_back(Power(x, at, at + kFrame));
    // Speech shorter than one frame is measured whole; an empty range gives 0.
    if (frames.empty()) return Power(x, from, to);
    const double loudest = *std::max_element(frames.begin(), frames.end());
    double sum = 0;
    int active = 0;
    for (const double p : frames)
        if (p >= loudest / 1000) {
            sum += p;
            ++active;
        }
    // The loudest frame passes its own threshold, so active is at least 1 here.
    return sum / active;
}

}  // namespace

std::vector<double> CockpitNoise(std::size_t n, std::mt19937& random) {
    std::normal_distribution<double> white(0, 1);
    std::vector<double> noise(n);
    double rumble = 0, hiss = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double w = white(random);
        // A one-pole low-pass: the smaller the factor, the slower it follows the white noise and
        // the deeper the result.
        rumble += 0.05 * (w - rumble);
        hiss += 0.6 * (w - hiss);
        noise[i] = 3 * rumble + 0.4 * hiss + 0.3 * std::sin(2 * std::numbers::pi * 120 * t) +
                   0.1 * std::sin(2 * std::numbers::pi * 1400 * t);
    }
    return noise;
}

std::vector<std::int16_t> MixInCockpitNoise(const std::vector<std::int16_t>& speech, double snrDb, std::mt19937& random) {
    const std::size_t before = kRate * 3 / 10, after = kRate * 8 / 10;
    std::vector<double> clean(before + speech.size() + after, 0.0);
    for (std::size_t i = 0; i < speech.size(); ++i) clean[before + i] = speech[i];
    const std::vector<double> noise = CockpitNoise(clean.size(), random);
    const double speechPower = ActivePower(clean, before, before + speech.size());
    const double noisePower = Power(noise, 0, noise.size());
    // With speech power 1000000, noise power 1 and snrDb 20, the gain is sqrt(1000000 / 1 / 100) =
    // 100. Silent speech gives gain 0, hence no noise.
    const double gain = std::sqrt(speechPower / noisePower / std::pow(10.0, snrDb / 10.0));
    std::vector<std::int16_t> mixed(clean.size());
    for (std::size_t i = 0; i < clean.size(); ++i)
        mixed[i] = std::int16_t(std::clamp(std::lround(clean[i] + gain * noise[i]), -32768L, 32767L));
    return mixed;
}

}  // namespace crewcall

/*
 * Works out the filter's coefficients once, then runs each sample through a difference equation
 * over the last two inputs and outputs, which stay from block to block until Reset.
 */
#include "voice/HighPassFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace crewcall {

HighPassFilter::HighPassFilter(double cutoffHz, int sampleRate) : on_(cutoffHz > 0 && sampleRate > 0) {
    if (!on_) return;
    // The bilinear transform of the analogue Butterworth section, Q = 1/sqrt(2).
    const double k = std::tan(std::numbers::pi * cutoffHz / sampleRate);
    const double q = std::numbers::sqrt2 / 2;
    const double norm = 1 / (1 + k / q + k * k);
    // The three b coefficients add up to 0, so a constant offset dies away in the output.
    b0_ = norm;
    b1_ = -2 * norm;
    b2_ = norm;
    a1_ = 2 * (k * k - 1) * norm;
    a2_ = (1 - k / q + k * k) * norm;
}

void HighPassFilter::Apply(std::span<std::int16_t> samples) {
    if (!on_) return;
    for (std::int16_t& sample : samples) {
        const double x = sample;
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        // The history keeps y before rounding and clamping, so neither error feeds back into later
        // samples.
        y2_ = y1_;
        y1_ = y;
        sample = std::int16_t(std::clamp(std::lround(y), -32768L, 32767L));
    }
}

void HighPassFilter::Reset() { x1_ = x2_ = y1_ = y2_ = 0; }

}  // namespace crewcall

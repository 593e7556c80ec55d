#pragma once
#include <cstdint>
#include <span>

namespace crewcall {

// A second-order high-pass filter (Butterworth) for 16-bit sound, run sample by sample so that
// sound fed in blocks comes out as if filtered whole. Cockpit noise is mostly engine and air
// rumble below a few hundred hertz, where speech carries little that tells words apart: cutting
// it before decoding keeps it from swamping the recogniser's lowest bands.
class HighPassFilter {
public:
    // cutoffHz at or below 0: the sound passes unchanged.
    HighPassFilter(double cutoffHz, int sampleRate);

    // Filters in place; the filter's memory carries over to the next block.
    void Apply(std::span<std::int16_t> samples);
    // Forgets the sound heard so far (a new utterance).
    void Reset();

private:
    bool on_ = false;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace crewcall

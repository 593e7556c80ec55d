#pragma once
#include <complex>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace crewcall {

// How hard the noise suppressor works: overSubtraction, how many times the noise's estimated
// power is taken away (more than once: the estimate is a mean, and the noise in any one frame
// rises above it); floor, the least gain of a band, of its amplitude (a band never goes fully
// silent, so no "musical" tones flicker in and out where the noise was); smoothing, how much of
// the last frame's clean estimate the next one's speech-to-noise ratio keeps (the higher, the
// steadier).
struct NoiseSuppression {
    bool on = true;
    double overSubtraction = 1.0;
    double floor = 0.2;
    double smoothing = 0.96;
};

// Takes the cockpit's steady noise out of the pilot's voice before decoding: the sound is cut in
// overlapping frames of 32 ms, each frame's spectrum is scaled band by band by a Wiener gain from
// its speech-to-noise ratio, and the frames are added back together. The noise's spectrum is
// learnt from the quietest frames of the first stretch heard (the capture always holds the moment
// before the pilot speaks, and the pauses between his words), then follows the noise in the
// frames that stay close to it. The output lags the input by half a frame; Flush gives back the
// rest once the utterance is over.
class NoiseSuppressor {
public:
    static constexpr int kFrameSamples = 512;  // 32 ms at 16 kHz
    static constexpr int kHopSamples = kFrameSamples / 2;

    explicit NoiseSuppressor(const NoiseSuppression& settings = NoiseSuppression());

    // A new utterance: the noise is learnt from these samples (at least a few frames of them),
    // which are then processed like any others.
    std::vector<std::int16_t> Start(std::span<const std::int16_t> firstHeard);
    // The samples cleaned so far; fewer come out than go in until the frame fills.
    std::vector<std::int16_t> Process(std::span<const std::int16_t> samples);
    // The utterance is over: what is still held back.
    std::vector<std::int16_t> Flush();

private:
    void LearnNoise(std::span<const std::int16_t> samples);
    void Take(std::span<const std::int16_t> samples, std::vector<std::int16_t>& out);
    void Frame(std::vector<std::int16_t>& out);
    // The spectrum of the windowed frame into spectrum_; its power per band.
    std::vector<double> Analyse(std::span<const double> frame);

    NoiseSuppression settings_;
    std::vector<double> window_;          // square-root Hann: analysis and synthesis together make Hann
    std::vector<double> noise_;           // the noise's mean power per band
    std::vector<double> cleanBefore_;     // the last frame's clean power per band
    std::vector<double> input_;           // the newest frame's samples
    std::vector<double> overlap_;         // the last frame's second half, to be added to the next
    std::vector<std::complex<double>> spectrum_;
    int filled_ = 0;                      // new samples in input_ since the last frame
    std::int64_t in_ = 0, out_ = 0;       // samples taken and given back this utterance
    int skip_ = 0;                        // output still to drop: the first frame's half before the start
};

}  // namespace crewcall

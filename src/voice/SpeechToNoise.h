#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace crewcall {

// How far the pilot's voice stands above the cockpit's noise in one utterance, in dB: the level
// of its loudest 20 ms frames against that of its quietest. The capture always ends on a quiet
// moment, so the quietest frames are the noise alone.
class SpeechToNoise {
public:
    static constexpr int kFrameSamples = 320;  // 20 ms at 16 kHz

    void Reset();
    void Add(std::span<const std::int16_t> samples);
    // 0 when too little was heard to tell.
    double Db() const;

private:
    std::vector<double> frames_;  // mean square of each whole frame
    double energy_ = 0;
    int inFrame_ = 0;
};

}  // namespace crewcall

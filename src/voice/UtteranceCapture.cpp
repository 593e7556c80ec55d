#include "voice/UtteranceCapture.h"

#include <algorithm>

namespace crewcall {

namespace {

// Speech is what comes within 12 dB of the loudest frame heard, and louder than a whisper into a
// quiet room; below that lies the cockpit's own noise. Measured against the loudest frame rather
// than the quietest, a pilot who speaks at the very moment of the press is heard as well.
constexpr double kBelowLoudest = 16.0;             // 12 dB in energy
constexpr double kQuietestSpeech = 200.0 * 200.0;  // about -44 dB of full scale

}  // namespace

bool UtteranceCapture::Add(std::span<const std::int16_t> samples, bool crewSpeaking) {
    for (const std::int16_t heard : samples) {
        if (over_) break;
        const std::int16_t sample = crewSpeaking ? 0 : heard;
        samples_.push_back(sample);
        frameEnergy_ += double(sample) * sample;
        if (std::int64_t(samples_.size()) - frameStart_ == kFrameSamples) EndFrame();
        if (std::int64_t(samples_.size()) >= kLongestSamples) over_ = true;
    }
    return over_;
}

void UtteranceCapture::EndFrame() {
    const double energy = frameEnergy_ / kFrameSamples;
    const std::int64_t end = std::int64_t(samples_.size());
    loudest_ = std::max(loudest_, energy);
    heardSomething_ = loudest_ > kQuietestSpeech;
    if (energy > kQuietestSpeech && energy * kBelowLoudest >= loudest_) quietSince_ = end;
    if (heardSomething_ && end - quietSince_ >= kQuietEndSamples) over_ = true;
    frameStart_ = end;
    frameEnergy_ = 0;
}

}  // namespace crewcall

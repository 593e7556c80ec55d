#include "voice/UtteranceCapture.h"

#include <algorithm>

namespace crewcall {

namespace {

// A frame is speech when it is clearly louder than the quietest frame heard (the cockpit's own
// noise), and louder than a whisper into a quiet room.
constexpr double kSpeechOverNoise = 4.0;                // 6 dB in amplitude
constexpr double kQuietestSpeech = 200.0 * 200.0;       // about -44 dB of full scale
// Speech needs a few frames; a click is no speech.
constexpr int kSpeechFrames = 3;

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
    if (energy > 0 && (noiseFloor_ < 0 || energy < noiseFloor_)) noiseFloor_ = energy;
    heardSomething_ = heardSomething_ || energy > kQuietestSpeech;
    const bool speech = energy > kQuietestSpeech && energy > kSpeechOverNoise * std::max(noiseFloor_, 0.0);
    const std::int64_t end = std::int64_t(samples_.size());
    if (speech) {
        ++speechFrames_;
        quietSince_ = end;
    } else if (speechFrames_ >= kSpeechFrames && end - quietSince_ >= kQuietEndSamples) {
        over_ = true;
    }
    if (!speech && speechFrames_ < kSpeechFrames) speechFrames_ = 0;
    frameStart_ = end;
    frameEnergy_ = 0;
}

}  // namespace crewcall

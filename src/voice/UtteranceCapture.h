#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace crewcall {

// What the microphone hears after one press of the talk key, gathered until the pilot has been
// quiet for 0.8 s after speaking, or 5 s have passed. Sound heard while the crew itself is
// speaking is taken as quiet: the crew's own voice coming out of the speakers never acts.
class UtteranceCapture {
public:
    static constexpr int kSampleRate = 16000;
    static constexpr int kFrameSamples = kSampleRate / 50;           // 20 ms
    static constexpr std::int64_t kQuietEndSamples = kSampleRate * 8 / 10;
    static constexpr std::int64_t kLongestSamples = kSampleRate * 5;

    // Adds what was heard; true once the utterance is over (what comes after is not kept).
    bool Add(std::span<const std::int16_t> samples, bool crewSpeaking);
    bool Over() const { return over_; }
    // Ends the utterance here: the pilot is known to be done.
    void End() { over_ = true; }
    // How long the pilot has been quiet since he last spoke, in samples (whole 20 ms frames); 0
    // before he speaks.
    std::int64_t QuietSamples() const { return heardSomething_ ? frameStart_ - quietSince_ : 0; }
    // Whether anything louder than a whisper into a quiet room was heard: else there is nothing
    // to recognise.
    bool HeardSomething() const { return heardSomething_; }
    const std::vector<std::int16_t>& Samples() const { return samples_; }

private:
    void EndFrame();

    std::vector<std::int16_t> samples_;
    std::int64_t frameStart_ = 0;
    double frameEnergy_ = 0;
    double loudest_ = 0;           // mean square of the loudest frame so far
    std::int64_t quietSince_ = 0;  // sample index where the current quiet began
    bool over_ = false;
    bool heardSomething_ = false;
};

}  // namespace crewcall

#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace crewcall {

// What a recogniser made of one utterance: the command words that fit it best (none when it fit
// none at all), and how much better they explain the sound than free speech does, per frame of
// 10 ms: the higher, the surer that a command was said.
struct Recognition {
    std::optional<std::string> words;
    double confidence = 0;
};

// Turns what the microphone heard during one press of the talk key into command words: 16-bit
// mono samples at 16 kHz.
class SpeechRecogniser {
public:
    static constexpr int kSampleRate = 16000;
    virtual ~SpeechRecogniser() = default;
    virtual Recognition Recognise(std::span<const std::int16_t> samples) = 0;
};

}  // namespace crewcall

#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace crewcall {

// What a recogniser made of one utterance: the command words that fit it best (none when it fit
// none at all); how much better they explain the sound than free speech does, per frame of
// 10 ms (the higher, the surer that a command was said); and the words an open-vocabulary
// decode of the same sound heard, free of the command grammar (empty when it heard none), a
// second witness that must agree before anything is done.
struct Recognition {
    std::optional<std::string> words;
    double confidence = 0;
    std::string heard;
};

// Turns what the microphone heard during one press of the talk key into command words: 16-bit
// mono samples at 16 kHz. The sound is fed as it is captured, so that once the pilot is done only
// the end of the decoding remains.
class SpeechRecogniser {
public:
    static constexpr int kSampleRate = 16000;
    virtual ~SpeechRecogniser() = default;
    // A new utterance begins; whatever was fed before and not finished is dropped.
    virtual void Start() = 0;
    virtual void Feed(std::span<const std::int16_t> samples) = 0;
    // The utterance is over: what was said.
    virtual Recognition Finish() = 0;

    // One whole utterance at once.
    Recognition Recognise(std::span<const std::int16_t> samples) {
        Start();
        Feed(samples);
        return Finish();
    }
};

}  // namespace crewcall

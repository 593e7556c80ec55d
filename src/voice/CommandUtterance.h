#pragma once
#include "ports/SpeechRecogniser.h"
#include "voice/UtteranceCapture.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace crewcall {

// What one press of the talk key hears, fed to the recogniser as it is heard, until the pilot is
// done. He is done once the words heard so far are a whole command, one that begins no longer
// command, and a short quiet follows: the answer need not wait for the long quiet that ends
// anything else (0.8 s, or 5 s in all). The short quiet still lets a sentence go on after the
// command's words without a pause, and be judged as the sentence it is.
class CommandUtterance {
public:
    static constexpr std::int64_t kCommandQuietSamples = UtteranceCapture::kSampleRate / 5;  // 200 ms

    // commandQuietSamples: the short quiet after a whole command; 0 ends every press on the long one.
    explicit CommandUtterance(SpeechRecogniser& recogniser, std::int64_t commandQuietSamples = kCommandQuietSamples)
        : recogniser_(recogniser), commandQuiet_(commandQuietSamples) {}

    // A new utterance: nothing heard yet.
    void Start();
    // Adds what was heard and feeds the recogniser what is kept of it; true once the pilot is done
    // (what comes after is not kept).
    bool Add(std::span<const std::int16_t> samples, bool crewSpeaking);
    bool Over() const { return capture_.Over(); }
    bool HeardSomething() const { return capture_.HeardSomething(); }
    // How much was kept, in samples.
    std::size_t Length() const { return capture_.Samples().size(); }

private:
    void FeedKept();
    bool CommandComplete();

    SpeechRecogniser& recogniser_;
    UtteranceCapture capture_;
    std::int64_t commandQuiet_;
    std::size_t fed_ = 0;  // how much of the capture the recogniser has heard
    // The recogniser's words in the pilot's present pause, and from how far into it they stood.
    std::optional<std::optional<std::string>> words_;
    std::int64_t wordsSince_ = 0;
};

}  // namespace crewcall

#pragma once
#include "ports/Microphone.h"
#include "ports/SpeechRecogniser.h"
#include "voice/CommandGrammar.h"
#include "voice/CommandUtterance.h"

#include <cstddef>
#include <optional>
#include <string>

namespace crewcall {

// Press, then speak: the talk key opens the microphone, what it hears is gathered (and fed to the
// recogniser) until the pilot is done, and the recogniser's words come back once, accepted only
// when clearly a command. From the press to the answer the listener is busy, also while a
// recogniser loading its model is waited for with the microphone already closed.
class Listener {
public:
    Listener(Microphone& microphone, SpeechRecogniser& recogniser, const AcceptRule& rule)
        : microphone_(microphone),
          recogniser_(recogniser),
          rule_(rule),
          utterance_(recogniser, std::int64_t(rule.commandQuietS * UtteranceCapture::kSampleRate)) {}

    // The talk key: starts listening, unless already listening.
    void Press();
    bool Listening() const { return listening_; }

    // Takes what the microphone heard since the last call. Once the pilot is done: the microphone
    // is closed and the outcome returned, the command's words or nothing understood.
    std::optional<std::optional<std::string>> Poll(bool crewSpeaking);

    void SetRule(const AcceptRule& rule) { rule_ = rule; }
    // Why the last press could not be recognised at all (the speech model would not load); empty
    // when it could.
    const std::string& Problem() const { return problem_; }

private:
    Microphone& microphone_;
    SpeechRecogniser& recogniser_;
    AcceptRule rule_;
    CommandUtterance utterance_;
    std::string problem_;
    bool listening_ = false;
};

}  // namespace crewcall

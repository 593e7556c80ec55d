#pragma once
#include "ports/Microphone.h"
#include "ports/SpeechRecogniser.h"
#include "voice/CommandGrammar.h"
#include "voice/UtteranceCapture.h"

#include <cstddef>
#include <optional>
#include <string>

namespace crewcall {

// Press, then speak: the talk key opens the microphone, what it hears is gathered (and fed to the
// recogniser) until the pilot is done, and the recogniser's words come back once, accepted only
// when clearly a command.
class Listener {
public:
    Listener(Microphone& microphone, SpeechRecogniser& recogniser, const AcceptRule& rule)
        : microphone_(microphone), recogniser_(recogniser), rule_(rule) {}

    // The talk key: starts listening, unless already listening.
    void Press();
    bool Listening() const { return listening_; }

    // Takes what the microphone heard since the last call. Once the pilot is done: the microphone
    // is closed and the outcome returned, the command's words or nothing understood.
    std::optional<std::optional<std::string>> Poll(bool crewSpeaking);

    void SetRule(const AcceptRule& rule) { rule_ = rule; }

private:
    Microphone& microphone_;
    SpeechRecogniser& recogniser_;
    AcceptRule rule_;
    UtteranceCapture capture_;
    std::size_t fed_ = 0;  // how much of the capture the recogniser has heard
    bool listening_ = false;
};

}  // namespace crewcall

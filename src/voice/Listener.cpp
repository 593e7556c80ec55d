#include "voice/Listener.h"

#include "voice/CommandGrammar.h"

#include <array>

namespace crewcall {

void Listener::Press() {
    if (listening_) return;
    utterance_.Start();
    microphone_.Open();
    listening_ = true;
}

// The recogniser hears what the capture keeps (the crew's own voice as silence) while the pilot
// still speaks, so that only the end of the decoding is left once he is done.
std::optional<std::optional<std::string>> Listener::Poll(bool crewSpeaking) {
    if (!listening_) return std::nullopt;
    if (!utterance_.Over()) {
        std::array<std::int16_t, 1600> block{};
        for (std::size_t got = microphone_.Read(block); got > 0; got = microphone_.Read(block))
            if (utterance_.Add(std::span(block.data(), got), crewSpeaking)) break;
        if (!utterance_.Over()) return std::nullopt;
        microphone_.Close();
    }
    // A recogniser still loading its model answers once it has; the window goes on meanwhile.
    if (!recogniser_.Ready()) return std::nullopt;
    listening_ = false;
    const Recognition recognition = recogniser_.Finish();
    problem_ = recognition.problem;
    if (!utterance_.HeardSomething()) return std::optional<std::string>();
    return AcceptedWords(recognition, rule_);
}

}  // namespace crewcall

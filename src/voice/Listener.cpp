#include "voice/Listener.h"

#include "voice/CommandGrammar.h"

#include <array>

namespace crewcall {

void Listener::Press() {
    if (listening_) return;
    capture_ = UtteranceCapture();
    microphone_.Open();
    listening_ = true;
}

std::optional<std::optional<std::string>> Listener::Poll(bool crewSpeaking) {
    if (!listening_) return std::nullopt;
    std::array<std::int16_t, 1600> block{};
    for (std::size_t got = microphone_.Read(block); got > 0 && !capture_.Over(); got = microphone_.Read(block))
        capture_.Add(std::span(block.data(), got), crewSpeaking);
    if (!capture_.Over()) return std::nullopt;
    microphone_.Close();
    listening_ = false;
    if (!capture_.HeardSomething()) return std::optional<std::string>();
    return AcceptedWords(recogniser_.Recognise(capture_.Samples()), threshold_);
}

}  // namespace crewcall

#include "voice/Listener.h"

#include "voice/CommandGrammar.h"

#include <array>
#include <vector>

namespace crewcall {

void Listener::Press() {
    if (listening_) return;
    capture_ = UtteranceCapture();
    fed_ = 0;
    recogniser_.Start();
    microphone_.Open();
    listening_ = true;
}

std::optional<std::optional<std::string>> Listener::Poll(bool crewSpeaking) {
    if (!listening_) return std::nullopt;
    std::array<std::int16_t, 1600> block{};
    for (std::size_t got = microphone_.Read(block); got > 0 && !capture_.Over(); got = microphone_.Read(block))
        capture_.Add(std::span(block.data(), got), crewSpeaking);
    // The recogniser hears what the capture kept (the crew's own voice as silence) while the pilot
    // still speaks, so that only the end of the decoding is left once he is done.
    const std::vector<std::int16_t>& kept = capture_.Samples();
    recogniser_.Feed(std::span(kept).subspan(fed_));
    fed_ = kept.size();
    if (!capture_.Over()) return std::nullopt;
    microphone_.Close();
    listening_ = false;
    const Recognition recognition = recogniser_.Finish();
    if (!capture_.HeardSomething()) return std::optional<std::string>();
    return AcceptedWords(recognition, rule_);
}

}  // namespace crewcall

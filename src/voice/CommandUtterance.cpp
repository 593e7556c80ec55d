#include "voice/CommandUtterance.h"

#include "voice/VoiceCommands.h"

#include <algorithm>

namespace crewcall {

void CommandUtterance::Start() {
    capture_ = UtteranceCapture();
    fed_ = 0;
    recogniser_.Start();
}

// A frame at a time, so that the utterance ends on the frame that completes the short quiet.
bool CommandUtterance::Add(std::span<const std::int16_t> samples, bool crewSpeaking) {
    constexpr std::size_t kStep = UtteranceCapture::kFrameSamples;
    for (std::size_t at = 0; at < samples.size() && !capture_.Over(); at += kStep) {
        capture_.Add(samples.subspan(at, std::min(kStep, samples.size() - at)), crewSpeaking);
        FeedKept();
        if (!capture_.Over() && CommandComplete()) capture_.End();
    }
    return capture_.Over();
}

void CommandUtterance::FeedKept() {
    const std::vector<std::int16_t>& kept = capture_.Samples();
    recogniser_.Feed(std::span(kept).subspan(fed_));
    fed_ = kept.size();
}

// Asked once the pilot has paused: the words so far are what he said. Already asked from half the
// short quiet on, so that a recogniser that starts decoding only when first asked (a command
// shorter than the first second it waits for) has caught up by the time the answer counts.
bool CommandUtterance::CommandComplete() {
    if (capture_.QuietSamples() < commandQuiet_ / 2) return false;
    const std::optional<std::string> words = recogniser_.Partial();
    return capture_.QuietSamples() >= commandQuiet_ && words && CompletesACommand(*words);
}

}  // namespace crewcall

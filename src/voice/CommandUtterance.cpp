#include "voice/CommandUtterance.h"

#include "voice/VoiceCommands.h"

#include <algorithm>

namespace crewcall {

void CommandUtterance::Start() {
    capture_ = UtteranceCapture();
    fed_ = 0;
    words_.reset();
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

// Asked once the pilot has paused, from half the short quiet on: a recogniser that starts decoding
// only when first asked (a command shorter than the first second it waits for) has caught up by
// the time the answer counts. The words count once they have stood still for that half too: while
// the quiet is still being decoded into the last word ("on" or "off"), he is not known to be done.
bool CommandUtterance::CommandComplete() {
    if (commandQuiet_ <= 0) return false;  // no early end: the long quiet ends every press
    const std::int64_t quiet = capture_.QuietSamples();
    if (quiet < commandQuiet_ / 2) {
        words_.reset();
        return false;
    }
    std::optional<std::string> words = recogniser_.Partial();
    if (!words_ || words != *words_) {
        words_ = std::move(words);
        wordsSince_ = quiet;
        return false;
    }
    return quiet >= commandQuiet_ && quiet - wordsSince_ >= commandQuiet_ / 2 && *words_ && CompletesACommand(**words_);
}

}  // namespace crewcall

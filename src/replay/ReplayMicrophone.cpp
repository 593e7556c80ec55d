/*
 * Paces a recorded utterance by the clock: Open marks the start, and each Read hands over the
 * samples that have fallen due since the last one.
 */
#include "replay/ReplayMicrophone.h"

#include "ports/SpeechRecogniser.h"

#include <algorithm>

namespace crewcall {

void ReplayMicrophone::Open() {
    openedMs_ = clock_.NowMs();
    delivered_ = 0;
    open_ = true;
}

std::size_t ReplayMicrophone::Read(std::span<std::int16_t> out) {
    if (!open_) return 0;
    const std::int64_t heardSoFar = (clock_.NowMs() - openedMs_) * (SpeechRecogniser::kSampleRate / 1000);
    // What does not fit in out stays due: of 1600 samples after 100 ms, a 1000-sample buffer
    // leaves 600.
    const auto count = static_cast<std::size_t>(std::clamp<std::int64_t>(heardSoFar - delivered_, 0, std::int64_t(out.size())));
    for (std::size_t i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(delivered_) + i;
        out[i] = at < utterance_.size() ? utterance_[at] : 0;
    }
    delivered_ += std::int64_t(count);
    return count;
}

}  // namespace crewcall

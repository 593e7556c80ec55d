#include "replay/SpeechFile.h"

#include "replay/ResampledSound.h"
#include "ports/SpeechRecogniser.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace crewcall {

namespace {

// An utterance longer than this is no command; the rest is not read.
constexpr std::int64_t kLongestUtteranceSamples = std::int64_t(SpeechRecogniser::kSampleRate) * 60;

}  // namespace

std::vector<std::int16_t> ReadSpeechFile(const std::string& path) {
    ResampledSound sound(path, SpeechRecogniser::kSampleRate, 0);
    const std::int64_t length = std::min(sound.OutputLength(), kLongestUtteranceSamples);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(length));
    for (std::int16_t& sample : samples)
        sample = static_cast<std::int16_t>(std::lround(std::clamp(sound.Next(), -1.0f, 1.0f) * 32767.0f));
    return samples;
}

}  // namespace crewcall

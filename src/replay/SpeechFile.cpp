#include "replay/SpeechFile.h"

#include "replay/ResampledSound.h"
#include "ports/SpeechRecogniser.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace crewcall {

namespace {

// An utterance longer than this is no command; the rest is not read.
constexpr std::int64_t kLongestUtteranceSamples = std::int64_t(SpeechRecogniser::kSampleRate) * 60;

std::int64_t OutputLength(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) throw std::runtime_error("cannot decode " + path + ": " + sf_strerror(nullptr));
    sf_close(file);
    if (info.samplerate <= 0) throw std::runtime_error("cannot decode " + path + ": no sample rate");
    const auto samples = std::int64_t(double(info.frames) * SpeechRecogniser::kSampleRate / info.samplerate);
    return std::min(samples, kLongestUtteranceSamples);
}

}  // namespace

std::vector<std::int16_t> ReadSpeechFile(const std::string& path) {
    const std::int64_t length = OutputLength(path);
    ResampledSound sound(path, SpeechRecogniser::kSampleRate, 0);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(length));
    for (std::int16_t& sample : samples)
        sample = static_cast<std::int16_t>(std::lround(std::clamp(sound.Next(), -1.0f, 1.0f) * 32767.0f));
    return samples;
}

}  // namespace crewcall

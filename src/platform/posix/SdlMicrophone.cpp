#include "platform/posix/SdlMicrophone.h"

#include "ports/SpeechRecogniser.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace crewcall {

namespace {

// More than a press may last (5 s) is never kept: a window thread that stalls loses the oldest.
constexpr std::size_t kMostSamples = SpeechRecogniser::kSampleRate * 10;

}  // namespace

SdlMicrophone::SdlMicrophone(std::string device) : device_(std::move(device)) {}

SdlMicrophone::~SdlMicrophone() {
    Close();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMicrophone::Open() {
    if (id_ != 0) return;
    if (!subsystemStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(std::string("No microphone: ") + SDL_GetError());
        subsystemStarted_ = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SpeechRecogniser::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    // Blocks of 16 ms: the end of the pilot's speech reaches the listener soon. Only while listening.
    wanted.samples = 256;
    wanted.callback = &SdlMicrophone::Captured;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // SDL converts whatever the device gives to the format asked for.
    id_ = SDL_OpenAudioDevice(device_.empty() ? nullptr : device_.c_str(), 1, &wanted, &got, 0);
    if (id_ == 0) throw std::runtime_error(std::string("No microphone: ") + SDL_GetError());
    {
        const std::lock_guard lock(mutex_);
        heard_.clear();
    }
    SDL_PauseAudioDevice(id_, 0);
}

void SdlMicrophone::Captured(void* self, Uint8* stream, int bytes) {
    auto& microphone = *static_cast<SdlMicrophone*>(self);
    const std::size_t count = std::size_t(bytes) / sizeof(std::int16_t);
    const std::lock_guard lock(microphone.mutex_);
    for (std::size_t i = 0; i < count; ++i) {
        std::int16_t sample = 0;
        std::memcpy(&sample, stream + i * sizeof sample, sizeof sample);
        microphone.heard_.push_back(sample);
    }
    while (microphone.heard_.size() > kMostSamples) microphone.heard_.pop_front();
}

std::size_t SdlMicrophone::Read(std::span<std::int16_t> out) {
    const std::lock_guard lock(mutex_);
    const std::size_t count = std::min(out.size(), heard_.size());
    std::copy_n(heard_.begin(), count, out.begin());
    heard_.erase(heard_.begin(), heard_.begin() + std::ptrdiff_t(count));
    return count;
}

void SdlMicrophone::Close() {
    if (id_ == 0) return;
    SDL_CloseAudioDevice(id_);
    id_ = 0;
    const std::lock_guard lock(mutex_);
    heard_.clear();  // the press is over: what it heard and nobody read is not the next one's
}

}  // namespace crewcall

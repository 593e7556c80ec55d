#include "platform/posix/SdlAudioDevice.h"

#include "common/Errors.h"
#include "platform/common/SoundLimits.h"
#include "platform/common/SoundPath.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

namespace crewcall {

namespace {

// Without a readable link sound the mixer runs at CD quality.
constexpr int kDefaultFrequency = 44100;
constexpr int kDefaultChannels = 2;
// About a tenth of a second of sound a buffer, as long as a tick: the mixer's thread wakes some ten
// times a second, also while nothing plays, and a play starts within one buffer of its tick.
constexpr int kBufferMs = 93;
constexpr Uint32 kWaitStepMs = 5;
// Every sound set has it, and it is the first sound played.
constexpr const char* kFormatSample = "Connected.wav";

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

[[noreturn]] void Refuse(const std::string& name, const std::string& why) {
    throw EMCIDeviceError("Cannot open sound file " + name + ": " + why);
}

// A WAV file's header is read before the mixer decodes the whole file at its own rate: a file
// whose rate or length is absurd would otherwise take gigabytes and play for days.
void RefuseUnplayable(const std::filesystem::path& path, const std::string& name) {
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> file(sf_open(path.c_str(), SFM_READ, &info), &sf_close);
    if (!file) return;  // the mixer says what is wrong with it
    if (const auto why = WhySoundIsUnplayable(name, info.samplerate, info.frames)) Refuse(name, *why);
}

// Bytes of one sample frame in the mixer's output format.
std::uint32_t FrameBytes() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels)) return 1;
    return std::max<std::uint32_t>(1, SDL_AUDIO_BITSIZE(format) / 8 * std::uint32_t(channels));
}

// One decoded file on a mixer channel of its own. The mixer plays a slice of the decoded sound
// from the current position; while it plays, a mixer effect counts the bytes it has taken, which
// is where the sound is now. The mixer keeps a paused position itself.
class SdlStream final : public AudioStream {
public:
    SdlStream(SdlAudioDevice& device, ChunkPtr chunk)
        : device_(device), chunk_(std::move(chunk)), channel_(device.TakeMixerChannel()), frameBytes_(FrameBytes()) {
        // The mixer keeps a channel's volume from the stream that had it before.
        Mix_Volume(channel_, MIX_MAX_VOLUME);
    }

    ~SdlStream() override {
        Halt();
        Mix_UnregisterAllEffects(channel_);
        device_.ReleaseMixerChannel(channel_);
    }

    SdlStream(const SdlStream&) = delete;
    SdlStream& operator=(const SdlStream&) = delete;

    void Play(bool wait) override {
        Settle();
        if (state_ == State::Stopped) Start();
        if (state_ == State::Paused) Resume();
        while (wait && Mode() == MciMode::Playing) device_.WaitStep();
    }

    void Stop() override {
        Halt();
        state_ = State::Stopped;
    }

    void Pause() override {
        if (Mode() != MciMode::Playing) return;
        Mix_Pause(channel_);
        state_ = State::Paused;
    }

    void Resume() override {
        if (state_ != State::Paused) return;
        Mix_Resume(channel_);
        state_ = State::Playing;
    }

    void Rewind() override {
        Halt();
        state_ = State::Stopped;
        position_ = 0;
    }

    // A file has one track.
    void Next() override {}

    bool AtEnd() const override { return Position() >= chunk_->alen; }

    // The mixer scales this channel's samples as it mixes them, from the next buffer on.
    void SetVolume(int percent) override { Mix_Volume(channel_, percent * MIX_MAX_VOLUME / 100); }

    MciMode Mode() const override {
        if (state_ == State::Paused) return MciMode::Paused;
        if (state_ == State::Playing && Mix_Playing(channel_)) return MciMode::Playing;
        return MciMode::Stopped;
    }

private:
    enum class State { Stopped, Playing, Paused };

    // Where the sound is, in bytes of the decoded file.
    std::uint32_t Position() const {
        if (state_ == State::Stopped) return position_;
        // Still marked playing while the mixer is done with it: it has played to its end.
        if (state_ == State::Playing && !Mix_Playing(channel_)) return chunk_->alen;
        const std::uint32_t taken = startPosition_ + std::uint32_t(consumed_.load());
        return std::min(taken - taken % frameBytes_, chunk_->alen);
    }

    void Start() {
        if (position_ >= chunk_->alen) return;
        slice_ = Mix_Chunk{0, chunk_->abuf + position_, chunk_->alen - position_, chunk_->volume};
        startPosition_ = position_;
        consumed_ = 0;
        Mix_UnregisterAllEffects(channel_);
        Mix_RegisterEffect(channel_, &SdlStream::Count, nullptr, this);
        // A play the mixer refuses is not reported; the stream stays stopped.
        if (Mix_PlayChannel(channel_, &slice_, 0) == channel_) state_ = State::Playing;
    }

    // Holds the position where the sound is now and silences the channel.
    void Halt() {
        if (state_ == State::Stopped) return;
        position_ = Position();
        Mix_HaltChannel(channel_);
        state_ = State::Stopped;
    }

    // A play that has reached its end is stopped there.
    void Settle() {
        if (state_ == State::Playing && !Mix_Playing(channel_)) Halt();
    }

    // Runs on the mixer's thread for each stretch of this channel's sound it mixes.
    static void Count(int, void*, int length, void* stream) {
        static_cast<SdlStream*>(stream)->consumed_ += length;
    }

    SdlAudioDevice& device_;
    ChunkPtr chunk_;
    int channel_;
    std::uint32_t frameBytes_;
    Mix_Chunk slice_{};
    State state_ = State::Stopped;
    std::uint32_t position_ = 0;
    std::uint32_t startPosition_ = 0;
    std::atomic<std::int64_t> consumed_{0};
};

// The mixer plays at the rate and channel count of the sound set itself, so that its files are
// decoded as they are, with no conversion: a set recorded at 22050 Hz in mono takes a quarter of the
// memory and of the mixing work that CD quality would. The link sound stands for the whole set.
SDL_AudioSpec SoundSetFormat(const std::filesystem::path& folder) {
    SDL_AudioSpec format{};
    format.freq = kDefaultFrequency;
    format.channels = kDefaultChannels;
    const std::optional<std::filesystem::path> sample = ResolveSoundPath(folder, kFormatSample);
    SDL_AudioSpec found{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (sample && SDL_LoadWAV(sample->c_str(), &found, &samples, &length)) {
        SDL_FreeWAV(samples);
        format.freq = found.freq;
        format.channels = std::clamp<Uint8>(found.channels, 1, 2);
    }
    return format;
}

// The power of two of sample frames nearest to kBufferMs at the rate.
int BufferFrames(int frequency) {
    const int wanted = frequency * kBufferMs / 1000;
    int frames = 256;
    while (frames * 3 / 2 < wanted) frames *= 2;
    return frames;
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::string soundFolder) : folder_(std::move(soundFolder)) {
    // SIGINT and SIGTERM belong to the program, which ends on them as on a close of its window;
    // SDL would otherwise catch them and turn them into events nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem_ = std::string("no sound device: ") + SDL_GetError();
        return;
    }
    const SDL_AudioSpec format = SoundSetFormat(folder_);
    bufferMs_ = 1000.0 * BufferFrames(format.freq) / format.freq;
    if (Mix_OpenAudio(format.freq, MIX_DEFAULT_FORMAT, format.channels, BufferFrames(format.freq)) != 0) {
        problem_ = std::string("no sound device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    channelInUse_.assign(std::size_t(Mix_AllocateChannels(-1)), false);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!Available()) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioStream> SdlAudioDevice::OpenFile(const std::string& name) {
    if (!Available()) throw EMCIDeviceError(problem_);
    if (const char* why = WhySoundNameIsRefused(name)) Refuse(name, why);
    const std::optional<std::filesystem::path> path = ResolveSoundPath(folder_, name);
    if (!path) Refuse(name, "file not found");
    RefuseUnplayable(*path, name);
    ChunkPtr chunk(Mix_LoadWAV(path->c_str()));
    if (!chunk) Refuse(name, Mix_GetError());
    return std::make_unique<SdlStream>(*this, std::move(chunk));
}

std::unique_ptr<AudioStream> SdlAudioDevice::OpenCd() {
    if (!Available()) throw EMCIDeviceError(problem_);
    throw EMCIDeviceError("There is no CD audio device on this system");
}

int SdlAudioDevice::TakeMixerChannel() {
    const auto free = std::find(channelInUse_.begin(), channelInUse_.end(), false);
    const int channel = int(free - channelInUse_.begin());
    if (free == channelInUse_.end()) {
        channelInUse_.push_back(false);
        Mix_AllocateChannels(int(channelInUse_.size()));
    }
    channelInUse_[std::size_t(channel)] = true;
    return channel;
}

void SdlAudioDevice::ReleaseMixerChannel(int channel) { channelInUse_.at(std::size_t(channel)) = false; }

void SdlAudioDevice::WaitStep() {
    if (waitHook_) waitHook_();
    SDL_Delay(kWaitStepMs);
}

}  // namespace crewcall

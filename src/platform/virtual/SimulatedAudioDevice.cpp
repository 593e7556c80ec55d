#include "platform/virtual/SimulatedAudioDevice.h"

#include "common/Errors.h"
#include "platform/common/SoundLimits.h"
#include "platform/common/SoundPath.h"

#include <sndfile.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace crewcall {

namespace {

constexpr std::size_t kNoSegment = static_cast<std::size_t>(-1);

// A file or a disc playing against the clock. While playing, the position is worked out from the
// clock, so the sound ends by itself when the clock passes its end.
class SimulatedStream final : public AudioStream {
public:
    SimulatedStream(Clock& clock, std::vector<SimulatedPlay>& plays, std::string name, std::string path,
                    std::int64_t lengthMs, std::int64_t trackMs, int tracks)
        : clock_(clock), plays_(plays), name_(std::move(name)), path_(std::move(path)), length_(lengthMs),
          trackMs_(trackMs), tracks_(tracks) {}

    ~SimulatedStream() override { Halt(); }

    SimulatedStream(const SimulatedStream&) = delete;
    SimulatedStream& operator=(const SimulatedStream&) = delete;

    void Play(bool wait) override {
        Settle();
        if (state_ != State::Playing) Start();
        if (wait && state_ == State::Playing) clock_.SleepMs(EndTime() - clock_.NowMs());
    }

    void Stop() override {
        Halt();
        state_ = State::Stopped;
    }

    void Pause() override {
        if (!Running()) return;
        Halt();
        state_ = State::Paused;
    }

    void Resume() override {
        if (state_ != State::Paused) return;
        Start();
    }

    void Rewind() override {
        Halt();
        state_ = State::Stopped;
        position_ = 0;
    }

    // On a disc: the start of the next track, or of the last one when already there; a disc that
    // was playing plays on from there.
    void Next() override {
        if (trackMs_ <= 0) return;
        const bool wasPlaying = Running();
        Halt();
        state_ = State::Stopped;
        const std::int64_t track = std::min<std::int64_t>(position_ / trackMs_ + 1, tracks_ - 1);
        position_ = track * trackMs_;
        if (wasPlaying) Start();
    }

    bool AtEnd() const override { return Position() >= length_; }

    // A change while playing ends the stretch at the old volume and starts one at the new.
    void SetVolume(int percent) override {
        if (percent == volume_) return;
        const bool playing = Running();
        Halt();
        volume_ = percent;
        if (playing) Start();
    }

    MciMode Mode() const override {
        if (Running()) return MciMode::Playing;
        return state_ == State::Paused ? MciMode::Paused : MciMode::Stopped;
    }

private:
    enum class State { Stopped, Playing, Paused };

    std::int64_t EndTime() const { return startClock_ + (length_ - startPosition_); }
    bool Running() const { return state_ == State::Playing && clock_.NowMs() < EndTime(); }

    std::int64_t Position() const {
        if (state_ != State::Playing) return position_;
        return std::min(length_, startPosition_ + (clock_.NowMs() - startClock_));
    }

    // Plays on from the current position; at the end there is nothing left to play.
    void Start() {
        if (position_ >= length_) {
            state_ = State::Stopped;
            return;
        }
        state_ = State::Playing;
        startClock_ = clock_.NowMs();
        startPosition_ = position_;
        segment_ = plays_.size();
        plays_.push_back({name_, path_, startClock_, EndTime(), startPosition_, volume_});
    }

    // Holds the position where the sound is now and closes its record.
    void Halt() {
        if (state_ != State::Playing) return;
        position_ = Position();
        state_ = State::Stopped;
        if (segment_ != kNoSegment) {
            SimulatedPlay& play = plays_[segment_];
            play.stopMs = std::min(play.stopMs, clock_.NowMs());
            segment_ = kNoSegment;
        }
    }

    // A play that has reached its end is stopped there.
    void Settle() {
        if (state_ == State::Playing && !Running()) Halt();
    }

    Clock& clock_;
    std::vector<SimulatedPlay>& plays_;
    std::string name_;
    std::string path_;
    std::int64_t length_;
    std::int64_t trackMs_;
    int tracks_;
    State state_ = State::Stopped;
    std::int64_t position_ = 0;
    std::int64_t startClock_ = 0;
    std::int64_t startPosition_ = 0;
    std::size_t segment_ = kNoSegment;
    int volume_ = 100;
};

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

bool IsWav(const SF_INFO& info) {
    const int major = info.format & SF_FORMAT_TYPEMASK;
    return (major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX) && info.samplerate > 0;
}

[[noreturn]] void Refuse(const std::string& name, const std::string& why) {
    throw EMCIDeviceError("Cannot open sound file " + name + ": " + why);
}

}  // namespace

SimulatedAudioDevice::SimulatedAudioDevice(Clock& clock, std::string soundFolder)
    : clock_(clock), folder_(std::move(soundFolder)) {}

std::int64_t SimulatedAudioDevice::LengthOf(const std::filesystem::path& path, const std::string& name) {
    const auto cached = lengths_.find(path.string());
    if (cached != lengths_.end()) return cached->second;
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file || !IsWav(info)) Refuse(name, "not a playable WAV file");
    if (const auto why = WhySoundIsUnplayable(name, info.samplerate, info.frames)) Refuse(name, *why);
    // Rounded to the nearest millisecond.
    const std::int64_t lengthMs = (static_cast<std::int64_t>(info.frames) * 1000 + info.samplerate / 2) / info.samplerate;
    lengths_.emplace(path.string(), lengthMs);
    return lengthMs;
}

std::unique_ptr<AudioStream> SimulatedAudioDevice::OpenFile(const std::string& name) {
    if (const char* why = WhySoundNameIsRefused(name)) Refuse(name, why);
    const std::optional<std::filesystem::path> path = ResolveSoundPath(folder_, name);
    if (!path) Refuse(name, "file not found");
    const std::int64_t lengthMs = LengthOf(*path, name);
    return std::make_unique<SimulatedStream>(clock_, plays_, name, path->string(), lengthMs, 0, 0);
}

std::unique_ptr<AudioStream> SimulatedAudioDevice::OpenCd() {
    if (cdTracks_ <= 0) throw EMCIDeviceError("There is no audio CD in the drive");
    return std::make_unique<SimulatedStream>(clock_, plays_, "", "", cdTracks_ * cdTrackMs_, cdTrackMs_, cdTracks_);
}

void SimulatedAudioDevice::SetCd(int tracks, std::int64_t trackLengthMs) {
    const bool valid = tracks > 0 && trackLengthMs > 0;
    cdTracks_ = valid ? tracks : 0;
    cdTrackMs_ = valid ? trackLengthMs : 0;
}

}  // namespace crewcall

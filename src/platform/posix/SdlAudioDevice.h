#pragma once
#include "ports/AudioDevice.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace crewcall {

// The sound device of the desktop application on Linux, over SDL2_mixer. Every stream it opens
// plays on a mixer channel of its own, so the cabin, crew and music channels sound together and a
// play on one neither stops nor waits for another. A file is decoded whole when it is opened. The
// mixer runs at the rate and channel count of the sound set's "Connected.wav".
//
// Without a sound device (a server, a container) the object is still made: Available() is false
// and every open throws EMCIDeviceError "no sound device: ..." with the reason. There is no CD
// drive support; opening the CD always throws.
//
// Used from one thread. Streams it opens must not outlive it.
class SdlAudioDevice final : public AudioDevice {
public:
    // Names are resolved against soundFolder, the working folder unless given.
    explicit SdlAudioDevice(std::string soundFolder = ".");
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool Available() const { return problem_.empty(); }
    // Why there is no sound device; empty when there is one.
    const std::string& Problem() const { return problem_; }
    // How much sound the mixer hands the device at a time: a play starts within this.
    double BufferMs() const { return bufferMs_; }

    // Called again and again while a play waits for its end, so that a window can keep painting.
    void SetWaitHook(std::function<void()> hook) { waitHook_ = std::move(hook); }

    // A name that is missing, that leads outside the sound folder or that the mixer cannot decode
    // throws EMCIDeviceError naming it.
    std::unique_ptr<AudioStream> OpenFile(const std::string& name) override;
    std::unique_ptr<AudioStream> OpenCd() override;

    // For the streams: a mixer channel of their own, and one step of a waiting play.
    int TakeMixerChannel();
    void ReleaseMixerChannel(int channel);
    void WaitStep();

private:
    std::filesystem::path folder_;
    std::string problem_;
    double bufferMs_ = 0;
    std::vector<bool> channelInUse_;
    std::function<void()> waitHook_;
};

}  // namespace crewcall

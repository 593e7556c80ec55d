#pragma once
#include "ports/AudioDevice.h"

#include <functional>
#include <memory>
#include <string>

namespace crewcall {

// The sound device on Windows, over the multimedia control interface. Every stream is a device
// instance of its own under a unique alias ("waveaudio" for a file, "cdaudio" for the disc), so
// the cabin, crew and music channels sound together and a play on one neither stops nor waits for
// another.
//
// Used from one thread. Streams it opens must not outlive it.
class MciAudioDevice final : public AudioDevice {
public:
    // Called again and again while a play waits for its end, so that a window can keep painting.
    void SetWaitHook(std::function<void()> hook) { waitHook_ = std::move(hook); }

    // The name is relative to the working folder. A name that leads outside it, that the device
    // cannot open or that is missing throws EMCIDeviceError naming it, with the device's text; so
    // does a WAV file whose rate or length is absurd for its role (WhySoundIsUnplayable), before
    // the device opens it.
    std::unique_ptr<AudioStream> OpenFile(const std::string& name) override;
    // The audio CD, its positions counted in tracks, minutes, seconds and frames.
    std::unique_ptr<AudioStream> OpenCd() override;

    // For the streams: one step of a waiting play.
    void WaitStep();

private:
    std::string NextAlias();

    std::function<void()> waitHook_;
    unsigned opened_ = 0;
};

}  // namespace crewcall

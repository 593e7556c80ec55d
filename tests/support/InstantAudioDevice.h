#pragma once
// A sound device for tests and fuzz targets on which every file opens and each play is over at
// once, so a channel's reports list the words in the order they were played. Names in missing
// fail to open. Header only: the fuzz build has no test library.
#include "common/Errors.h"
#include "ports/AudioDevice.h"

#include <memory>
#include <set>
#include <string>

namespace crewcall {

class InstantAudioDevice final : public AudioDevice {
public:
    std::set<std::string> missing;

    std::unique_ptr<AudioStream> OpenFile(const std::string& name) override {
        if (missing.count(name)) throw EMCIDeviceError("Cannot open sound file " + name);
        return std::make_unique<InstantStream>();
    }
    std::unique_ptr<AudioStream> OpenCd() override { throw EMCIDeviceError("no disc"); }

private:
    struct InstantStream final : AudioStream {
        void Play(bool) override {}
        void Stop() override {}
        void Pause() override {}
        void Resume() override {}
        void Rewind() override {}
        void Next() override {}
        bool AtEnd() const override { return false; }
        MciMode Mode() const override { return MciMode::Stopped; }
        void SetVolume(int) override {}
    };
};

}  // namespace crewcall

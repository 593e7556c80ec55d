#pragma once
#include "ports/AudioDevice.h"
#include "ports/Clock.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace crewcall {

// One stretch of sound the simulated device played, for a renderer to mix afterwards.
struct SimulatedPlay {
    std::string name;        // the name as the system wrote it; empty for the CD
    std::string path;        // the file it resolved to; empty for the CD
    std::int64_t startMs;    // clock time the sound started
    std::int64_t stopMs;     // clock time it ended: the end of the file unless it was cut off
    std::int64_t offsetMs;   // where in the file (or on the disc) it started
    int volume = 100;        // the stream's volume during the stretch, 0 to 100 %
};

// A sound device that plays nothing aloud: it opens real WAV files from a sound folder, takes
// their length from the file, and plays them against a clock. With a virtual clock every timing
// is exact and a waiting play costs no real time. Streams it opens must not outlive it.
class SimulatedAudioDevice final : public AudioDevice {
public:
    SimulatedAudioDevice(Clock& clock, std::string soundFolder);

    // Opens a sound name resolved against the sound folder (backslash folders, letter case
    // ignored where the exact spelling is missing). A name that is missing, that leads outside
    // the folder, or that is not a playable WAV file throws EMCIDeviceError naming it.
    std::unique_ptr<AudioStream> OpenFile(const std::string& name) override;
    // Opens the disc put in with SetCd; without one throws EMCIDeviceError.
    std::unique_ptr<AudioStream> OpenCd() override;

    // Puts in a disc of tracks tracks of trackLengthMs each; no tracks takes the disc out.
    void SetCd(int tracks, std::int64_t trackLengthMs);

    // Every stretch of sound played so far, in the order the stretches started.
    const std::vector<SimulatedPlay>& Plays() const { return plays_; }

private:
    std::int64_t LengthOf(const std::filesystem::path& path, const std::string& name);

    Clock& clock_;
    std::filesystem::path folder_;
    std::map<std::string, std::int64_t> lengths_;  // by resolved path; a file is read once
    std::vector<SimulatedPlay> plays_;
    int cdTracks_ = 0;
    std::int64_t cdTrackMs_ = 0;
};

}  // namespace crewcall

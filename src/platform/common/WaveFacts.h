#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace crewcall {

// What a WAV file's header says of the sound: its sampling rate and its length in sample frames,
// counted from the data the file really holds (a header may claim more).
struct WaveFacts {
    int rate = 0;
    std::int64_t frames = 0;
};

// The facts of a RIFF WAVE file read from its start; nothing for a file that is not one or whose
// header is cut short (the device then says what is wrong with it). Reads the chunk headers only,
// however large the file.
std::optional<WaveFacts> ReadWaveFacts(std::istream& in);

// Why the WAV file read from in cannot be played under that sound name (see WhySoundIsUnplayable),
// or nothing when it can or when its header tells nothing.
std::optional<std::string> WhyWaveIsUnplayable(std::istream& in, const std::string& name);

}  // namespace crewcall

#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace crewcall {

// A recorded utterance as the recogniser hears it: any WAV file (any rate, mono or stereo) read
// whole, mixed down to mono and brought to 16 kHz, 16-bit. Throws std::runtime_error when the
// file cannot be decoded.
std::vector<std::int16_t> ReadSpeechFile(const std::string& path);

}  // namespace crewcall

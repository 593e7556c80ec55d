#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace crewcall {

// Speech needs at least 4 kHz of sampling; below it a file is noise, or a header made up to last
// for days (a 200 KB file at 1 Hz plays for 55 hours, holding up every call after it).
inline constexpr int kLowestSoundRate = 4000;
// A spoken line or announcement is under a minute; ten is absurd. Music may run as long as a CD.
inline constexpr std::int64_t kLongestSpeechMs = std::int64_t{10} * 60 * 1000;
inline constexpr std::int64_t kLongestMusicMs = std::int64_t{80} * 60 * 1000;

// Why a sound of that name, sampling rate and number of frames cannot be played in its role
// (music for the music files, speech for every other), or nothing when it can.
std::optional<std::string> WhySoundIsUnplayable(const std::string& name, int rate, std::int64_t frames);

}  // namespace crewcall

#pragma once
#include "platform/virtual/SimulatedAudioDevice.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace crewcall {

inline constexpr int kRenderSampleRate = 22050;
inline constexpr std::int64_t kRenderLongestPauseMs = 2000;

// Mixes what the channels played during a headless run into one WAV file (22050 Hz, mono,
// 16-bit), each sound at its virtual time. A stretch without speech longer than two seconds is
// cut down to two seconds (its first and last second kept; the music under it is cut with it and
// faded at the cut), so a whole flight takes a few minutes to listen to. Plays from the CD are
// silent. Returns the length of the rendering in milliseconds.
//
// The rendering is mixed and written a second at a time and each sound is decoded as it is
// reached, so memory stays bounded whatever the sound set holds. A sound file that cannot be
// decoded is handed to onUndecodable once (the message names it) and stays silent; a file that
// cannot be written is reported with std::runtime_error.
//
// A rendering too long for a WAV file's 32-bit sizes (over 27 hours) is written as RF64, the WAV
// format's 64-bit form, rather than as a WAV file whose sizes wrap. When stopRequested answers true
// the rendering ends after the second being written, the file closed whole with what it holds so
// far, whose length is then returned.
std::int64_t RenderFlight(const std::vector<SimulatedPlay>& plays, const std::function<bool(const std::string&)>& isMusic,
                          const std::string& wavFile, const std::function<void(const std::string&)>& onUndecodable,
                          const std::function<bool()>& stopRequested = {});

// Whether a rendering of that many samples needs RF64: its data would not fit a WAV file's sizes.
bool RenderNeedsRf64(std::int64_t samples);

}  // namespace crewcall

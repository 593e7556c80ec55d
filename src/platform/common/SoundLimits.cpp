/*
 * Decides from a sound's name, sampling rate and frame count whether it may be played, and words
 * the reason when it may not. The name alone chooses between the music limit and the speech limit.
 */
#include "platform/common/SoundLimits.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace crewcall {

namespace {

// The music files' names start so (the sound catalogue's music prefix).
constexpr std::string_view kMusicPrefix = "CD_Music_";

bool IsMusic(const std::string& name) {
    const std::string_view prefix = kMusicPrefix;
    // The size test comes first because std::equal would read past the end of a shorter name.
    return name.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), name.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

std::string Minutes(std::int64_t ms) { return std::to_string(ms / 60000) + " minutes"; }

}  // namespace

std::optional<std::string> WhySoundIsUnplayable(const std::string& name, int rate, std::int64_t frames) {
    // Must stay ahead of the length test, which divides by rate: a rate of zero ends here.
    if (rate < kLowestSoundRate)
        return "its sampling rate of " + std::to_string(rate) + " Hz is under the " + std::to_string(kLowestSoundRate) +
               " Hz speech needs";
    const bool music = IsMusic(name);
    // Whole seconds are compared: speech at 44100 Hz may have 26,504,099 frames (600 full seconds
    // after division), and one more makes 601 and is refused.
    const std::int64_t longest = music ? kLongestMusicMs : kLongestSpeechMs;
    // Compared in frames, so that no length overflows.
    if (frames < 0 || frames / rate > longest / 1000)
        return std::string("it lasts longer than the ") + Minutes(longest) + (music ? " a piece of music" : " a spoken line") +
               " may";
    return std::nullopt;
}

}  // namespace crewcall

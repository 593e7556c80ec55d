/*
 * Builds and edits lists of sound names with lengths. The lists are taken by value, so a test can
 * nest the calls without changing the list it started from.
 */
#include "CabinSounds.h"

#include "support/FormHarness.h"

#include <algorithm>
#include <stdexcept>

namespace crewcall {

SoundList VoicePackSounds(int lengthMs) {
    SoundList sounds;
    for (const std::string& name : VoicePackNames()) sounds.emplace_back(name, lengthMs);
    sounds.emplace_back("Airline\\.wav", lengthMs);
    sounds.emplace_back("Aircraft\\.wav", lengthMs);
    return sounds;
}

SoundList Without(SoundList sounds, const std::set<std::string>& missing) {
    // A name in missing that the list does not hold is passed over silently.
    std::erase_if(sounds, [&](const auto& sound) { return missing.count(sound.first) != 0; });
    return sounds;
}

SoundList WithLength(SoundList sounds, const std::string& name, int lengthMs) {
    const auto found = std::find_if(sounds.begin(), sounds.end(), [&](const auto& sound) { return sound.first == name; });
    // Throwing makes a misspelt name fail the test instead of leaving the length unchanged.
    if (found == sounds.end()) throw std::invalid_argument("no sound " + name);
    found->second = lengthMs;
    return sounds;
}

}  // namespace crewcall

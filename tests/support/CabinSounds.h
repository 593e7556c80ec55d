#pragma once
// The sound set the cabin tests run with: every recording of the voice pack, each of one short
// length, plus the airline and aircraft recordings asked for when nothing is selected.
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace crewcall {

using SoundList = std::vector<std::pair<std::string, int>>;

// Every file name of data/voicepack/phrases.tsv, plus "Airline\.wav" and "Aircraft\.wav".
SoundList VoicePackSounds(int lengthMs);

// The list without the named files.
SoundList Without(SoundList sounds, const std::set<std::string>& missing);

// The list with the named file given its own length.
SoundList WithLength(SoundList sounds, const std::string& name, int lengthMs);

}  // namespace crewcall

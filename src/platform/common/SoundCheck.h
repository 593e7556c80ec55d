#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace crewcall {

// The sound names the system may ask for, read from the voice pack's phrase table (the first
// column of each line that is not a comment). The airline and aircraft recordings are left out:
// they are whatever the user's sound set offers. An unreadable table is refused with
// std::runtime_error.
std::vector<std::string> SoundNamesFromPhraseTable(const std::string& phraseTable);
// The same from the table's text.
std::vector<std::string> SoundNamesFromPhraseText(std::string_view text);
// The names of the phrase table this program was built with for a sound set in the language
// ("ru" or "en").
std::vector<std::string> CatalogueSoundNames(std::string_view languageCode = "ru");

// The names that the sound folder does not hold, found the way the audio device finds them.
std::vector<std::string> MissingSounds(const std::string& soundFolder, const std::vector<std::string>& names);

// What the program finds at start in the sound set it plays from, against the catalogue of its
// language: the recordings it lacks, and
// whether the folder holds no sounds at all (no set rather than a set with gaps).
struct SoundSetCheck {
    std::vector<std::string> missing;
    bool none = false;
};
SoundSetCheck CheckSoundSet(const std::string& soundFolder, std::string_view languageCode = "ru");

}  // namespace crewcall

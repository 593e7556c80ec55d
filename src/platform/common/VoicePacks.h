#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace crewcall {

// The voice packs that come with the program, each a folder of its own named for its voice
// ("English", "Russian"): the folders holding sounds beside the program (the Windows download),
// then those in "<prefix>/share/crewcall/voices" for a program in "<prefix>/bin" (the Linux
// package). A name found twice counts once, the first.
struct VoicePack {
    std::string name;
    std::filesystem::path folder;
};
std::vector<VoicePack> FindVoicePacks(const std::filesystem::path& executable);

// The pack to play: the one chosen before (its name saved in the settings), else the pack of the
// system's language (two letters, "ru"), else English, else the first; none when there is none.
const VoicePack* ChooseVoicePack(const std::vector<VoicePack>& packs, std::string_view chosen, std::string_view language);

// The sound set the program plays when the user names none, and the packs the window offers:
// a set in the working folder or beside the program (a user's own, voice empty), else the chosen
// pack (voice its name), else the working folder, which holds none.
struct SoundSetChoice {
    std::filesystem::path folder;
    std::vector<VoicePack> packs;
    std::string voice;
};
SoundSetChoice ChooseSoundSet(const std::filesystem::path& executable, std::string_view savedVoice, std::string_view language);

// The names of the packs, in order.
std::vector<std::string> VoicePackNames(const std::vector<VoicePack>& packs);

// The system's language as two letters ("ru", "en"); empty when it names none.
std::string SystemLanguage();

}  // namespace crewcall

#pragma once
#include <filesystem>
#include <vector>

namespace crewcall {

// Where the sound set is found when the user names none, the same on every system: a shortcut or
// a desktop entry starts the program in some other folder, and it must still find its sounds.

// Whether folder holds sounds: a WAV file (".wav" in any letter case) directly in it, as every
// sound set has ("Connected.wav", ...).
bool HoldsSounds(const std::filesystem::path& folder);

// The installed layout's data folder, "<prefix>/share/crewcall", for an executable in "<prefix>/bin".
std::filesystem::path InstalledDataFolder(const std::filesystem::path& executable);

// The folders looked in, in order: the working folder, the executable's folder (a user's own set
// laid out beside the program), and the folder of the voice pack chosen among those the program
// comes with (none when empty).
std::vector<std::filesystem::path> SoundFolderCandidates(const std::filesystem::path& executable,
                                                         const std::filesystem::path& voicePack = {});

// The first candidate that holds sounds; the working folder when none does, so that the program
// says which sound is missing as it always did.
std::filesystem::path FindSoundFolder(const std::vector<std::filesystem::path>& candidates);

}  // namespace crewcall

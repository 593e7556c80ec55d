#pragma once
// Sound files for tests: small silent WAV files of an exact length, and throw-away sound folders
// laid out the way the system names its sounds.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace crewcall {

// Writes a silent mono 16-bit WAV file of exactly lengthMs milliseconds (8000 Hz, so every length
// in whole milliseconds is exact), creating its folder if needed. Throws std::runtime_error when
// the file cannot be written.
void WriteWav(const std::filesystem::path& path, int lengthMs);

// A fresh, empty folder under the system's temporary folder, removed with everything in it when
// the object goes away. Add files by their sound names, backslashes and all:
//
//     TempSoundFolder sounds({{"PA\\PA_Boarding.wav", 1200}, {"Connected.wav", 300}});
//     SimulatedAudioDevice device(clock, sounds.Path().string());
class TempSoundFolder {
public:
    TempSoundFolder();
    // Creates the folder and adds each (sound name, length in ms).
    explicit TempSoundFolder(const std::vector<std::pair<std::string, int>>& files);
    ~TempSoundFolder();

    TempSoundFolder(const TempSoundFolder&) = delete;
    TempSoundFolder& operator=(const TempSoundFolder&) = delete;

    // Writes a WAV of lengthMs under the sound name, each backslash starting a subfolder.
    void Add(const std::string& soundName, int lengthMs);
    // Writes a file of that name holding text, not sound.
    void AddJunk(const std::string& soundName);
    // The folder on disk.
    const std::filesystem::path& Path() const { return path_; }
    // Where a sound name lands inside the folder.
    std::filesystem::path PathOf(const std::string& soundName) const;

private:
    std::filesystem::path path_;
};

}  // namespace crewcall

// The sound set's search on Windows paths: beside the executable when the working folder holds
// no sounds, letter case of ".WAV" ignored.
#include "platform/common/SoundFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace crewcall {
namespace {

namespace fs = std::filesystem;

TEST(SoundFolderTest, AProgramStartedElsewhereFindsTheSoundsBesideIt) {
    const fs::path root = fs::temp_directory_path() / "crewcall-sound-folder";
    fs::remove_all(root);
    fs::create_directories(root / "app");
    fs::create_directories(root / "elsewhere");
    std::ofstream(root / "app" / "CONNECTED.WAV") << "RIFF";
    const fs::path previous = fs::current_path();
    fs::current_path(root / "elsewhere");

    const std::vector<fs::path> candidates = SoundFolderCandidates(root / "app" / "crewcall.exe");
    EXPECT_EQ(candidates.at(1), root / "app");
    EXPECT_EQ(FindSoundFolder(candidates), root / "app");
    std::ofstream("Connected.wav") << "RIFF";
    EXPECT_EQ(FindSoundFolder(candidates), fs::path("."));  // the working folder comes first

    fs::current_path(previous);
    fs::remove_all(root);
}

}  // namespace
}  // namespace crewcall

// Where the sound set is found when the user names none: the working folder, the program's
// folder, the installed voice pack, in that order.
#include "platform/common/SoundFolder.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace crewcall {
namespace {

namespace fs = std::filesystem;

TEST(SoundFolderTest, AFolderHoldsSoundsWhenAWavFileLiesDirectlyInIt) {
    const TempSoundFolder top({{"Connected.WAV", 10}});
    EXPECT_TRUE(HoldsSounds(top.Path()));
    const TempSoundFolder onlyBelow({{"PA\\PA_Boarding.wav", 10}});
    EXPECT_FALSE(HoldsSounds(onlyBelow.Path()));
    TempSoundFolder notSound;
    std::ofstream(notSound.Path() / "notes.txt") << "x";
    fs::create_directory(notSound.Path() / "folder.wav");
    EXPECT_FALSE(HoldsSounds(notSound.Path()));
    EXPECT_FALSE(HoldsSounds(notSound.Path() / "missing"));
}

TEST(SoundFolderTest, LooksInTheWorkingFolderThenBesideTheProgramThenTheInstalledPack) {
    const fs::path program = fs::path("/opt/crewcall/bin/crewcall");
    const std::vector<fs::path> candidates = SoundFolderCandidates(program);
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], fs::path("."));
    EXPECT_EQ(candidates[1], fs::path("/opt/crewcall/bin"));
    EXPECT_EQ(candidates[2], fs::path("/opt/crewcall/share/crewcall/voicepack"));
    EXPECT_EQ(SoundFolderCandidates(fs::path()), std::vector<fs::path>{fs::path(".")});
}

TEST(SoundFolderTest, TheFirstFolderHoldingSoundsWinsAndTheWorkingFolderIsTheLastResort) {
    const TempSoundFolder empty;
    const TempSoundFolder beside({{"Connected.wav", 10}});
    const TempSoundFolder installed({{"Connected.wav", 10}});
    EXPECT_EQ(FindSoundFolder({empty.Path(), beside.Path(), installed.Path()}), beside.Path());
    EXPECT_EQ(FindSoundFolder({empty.Path(), empty.Path() / "missing", installed.Path()}), installed.Path());
    EXPECT_EQ(FindSoundFolder({empty.Path(), empty.Path() / "missing"}), fs::path("."));
}

}  // namespace
}  // namespace crewcall

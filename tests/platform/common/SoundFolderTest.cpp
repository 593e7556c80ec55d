// Where the sound set is found when the user names none: the working folder, the program's
// folder, the installed voice pack, in that order.
#include "platform/common/SoundFolder.h"
#include "platform/common/VoicePacks.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace crewcall {
namespace {

namespace fs = std::filesystem;

TEST(SoundFolderTest, AFolderHoldsSoundsWhenAWavFileLiesDirectlyInIt) {
    // The upper-case ending counts too: the check on the extension ignores letter case.
    const TempSoundFolder top({{"Connected.WAV", 10}});
    EXPECT_TRUE(HoldsSounds(top.Path()));
    // The only sound lies one folder down, in PA, and the search does not descend.
    const TempSoundFolder onlyBelow({{"PA\\PA_Boarding.wav", 10}});
    EXPECT_FALSE(HoldsSounds(onlyBelow.Path()));
    TempSoundFolder notSound;
    std::ofstream(notSound.Path() / "notes.txt") << "x";
    // A folder whose name ends in .wav is no sound, so the entry's type matters as well as its
    // name.
    fs::create_directory(notSound.Path() / "folder.wav");
    EXPECT_FALSE(HoldsSounds(notSound.Path()));
    // A folder that does not exist gives a plain false, so callers may ask about candidates
    // without checking them first.
    EXPECT_FALSE(HoldsSounds(notSound.Path() / "missing"));
}

TEST(SoundFolderTest, LooksInTheWorkingFolderThenBesideTheProgramThenTheChosenPack) {
    // The candidates are worked out from the paths alone: the program's own name is dropped to get
    // its folder, and the pack's folder is taken over as it is.
    const fs::path program = fs::path("/opt/crewcall/bin/crewcall");
    const fs::path pack = fs::path("/opt/crewcall/share/crewcall/voices/English");
    const std::vector<fs::path> candidates = SoundFolderCandidates(program, pack);
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], fs::path("."));
    EXPECT_EQ(candidates[1], fs::path("/opt/crewcall/bin"));
    EXPECT_EQ(candidates[2], pack);
    // A candidate that cannot be named is left out instead of being added as an empty path:
    // without a pack two remain, and without a program path only the working folder.
    EXPECT_EQ(SoundFolderCandidates(program).size(), 2u);
    EXPECT_EQ(SoundFolderCandidates(fs::path()), std::vector<fs::path>{fs::path(".")});
}

// The installed layout: the packs in share/crewcall/voices; the download's: beside the program.
TEST(VoicePacksTest, PacksBesideTheProgramAndInstalledAreFoundEachOnce) {
    // Mine exists both beside the program and among the installed packs, to show which one is
    // kept. In Empty, notes.txt.wav is itself a folder, so Empty holds no sound file directly and
    // is not a pack.
    const TempSoundFolder prefix({{"bin\\Mine\\Connected.wav", 10},
                                  {"share\\crewcall\\voices\\Russian\\Connected.wav", 10},
                                  {"share\\crewcall\\voices\\English\\Connected.wav", 10},
                                  {"share\\crewcall\\voices\\Mine\\Connected.wav", 10},
                                  {"share\\crewcall\\voices\\Empty\\notes.txt.wav\\x", 10}});
    const std::vector<VoicePack> packs = FindVoicePacks(prefix.Path() / "bin" / "crewcall");
    std::vector<std::string> names;
    for (const VoicePack& pack : packs) names.push_back(pack.name);
    // The pack beside the program comes first, then the installed ones by name, although Russian
    // was listed before English above. The installed Mine is dropped because its name is already
    // taken.
    EXPECT_EQ(names, (std::vector<std::string>{"Mine", "English", "Russian"}));
    EXPECT_EQ(packs[0].folder, prefix.Path() / "bin" / "Mine");
    EXPECT_TRUE(FindVoicePacks(fs::path()).empty());
}

TEST(VoicePacksTest, TheSavedChoiceThenTheSystemsLanguageThenEnglish) {
    // Mine stands first and matches no language, so a choice that simply took the first pack would
    // fail the rows expecting English or Russian.
    const std::vector<VoicePack> packs{{"Mine", "/a"}, {"English", "/b"}, {"Russian", "/c"}};
    const struct {
        std::string saved;
        std::string language;
        std::string chosen;
    } cases[] = {
        {"Mine", "ru", "Mine"}, {"", "ru", "Russian"}, {"", "de", "English"}, {"", "", "English"},
        {"Gone", "en", "English"}, {"Gone", "ru", "Russian"},
    };
    // A saved name that is no longer among the packs counts as no choice: "Gone" with "ru" falls
    // through to Russian. A language without a pack, such as "de", ends at English.
    for (const auto& c : cases) {
        const VoicePack* pack = ChooseVoicePack(packs, c.saved, c.language);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->name, c.chosen) << c.saved << "/" << c.language;
    }
    // Without an English pack to fall back on, the one pack there is gets chosen; nullptr is the
    // answer for an empty list, so callers must check for it.
    EXPECT_EQ(ChooseVoicePack({{"Mine", "/a"}}, "", "ru")->name, "Mine");
    EXPECT_EQ(ChooseVoicePack({}, "English", "en"), nullptr);
}

TEST(SoundFolderTest, TheFirstFolderHoldingSoundsWinsAndTheWorkingFolderIsTheLastResort) {
    const TempSoundFolder empty;
    const TempSoundFolder beside({{"Connected.wav", 10}});
    const TempSoundFolder installed({{"Connected.wav", 10}});
    // Both later folders hold sounds, so the order of the list decides.
    EXPECT_EQ(FindSoundFolder({empty.Path(), beside.Path(), installed.Path()}), beside.Path());
    EXPECT_EQ(FindSoundFolder({empty.Path(), empty.Path() / "missing", installed.Path()}), installed.Path());
    // The working folder is returned here although it is not in the list, so a result of "." does
    // not prove that sounds were found.
    EXPECT_EQ(FindSoundFolder({empty.Path(), empty.Path() / "missing"}), fs::path("."));
}

}  // namespace
}  // namespace crewcall

// The music each pack ships, as a first start plays it: music from the pack's own files, one piece
// played over and over ("Continuous"). Ten minutes of it must go by before a piece starts again.
#include "PhraseTable.h"
#include "music/MusicPlayer.h"
#include "support/FormHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace crewcall {
namespace {

constexpr int kTenMinutesMs = 10 * 60 * 1000;
constexpr int kTickMs = 100;
constexpr int kContinuous = 0, kFromFiles = 0;

// The music files of a table with the length each is made at least as long as: the sum of its
// sections' lengths (the last word of each recipe, in seconds).
std::vector<std::pair<std::string, int>> MusicOfTable(const std::string& table) {
    std::vector<std::pair<std::string, int>> music;
    for (const PhraseLine& line : ReadPhraseTable(table)) {
        if (line.voices.empty() || line.voices.front() != "@music") continue;
        int seconds = 0;
        for (const std::string& recipe : line.texts) {
            std::istringstream words(recipe);
            std::string word, last;
            while (words >> word) last = word;
            seconds += std::stoi(last);
        }
        music.emplace_back(line.name, seconds * 1000);
    }
    return music;
}

class PackMusicTest : public testing::TestWithParam<const char*> {};

TEST_P(PackMusicTest, FirstStartContinuousMusicGoesTenMinutesWithoutStartingAgain) {
    const std::vector<std::pair<std::string, int>> music = MusicOfTable(GetParam());
    ASSERT_FALSE(music.empty()) << "the table makes no music";
    // Each seed may draw another of the pack's pieces at start-up.
    for (const std::uint32_t seed : {1u, 7u}) {
        FormHarness h(music, seed, SoundSet::ShippedPack);
        h.form->FormCreate();  // no settings file yet: a first start
        ASSERT_EQ(h.form->controls.cbSource.ItemIndex(), kFromFiles) << "seed " << seed;
        ASSERT_EQ(h.form->controls.cbMode.ItemIndex(), kContinuous) << "seed " << seed;
        h.recorder.Clear();

        // The cabin programme wants music for ten minutes on end; the music part follows it.
        PartContext context{h.form->controls, h.form->channels, h.form->state, h.clock, h.files};
        MusicPlayer player{context};
        h.form->state.MusicOn = true;
        for (int ms = 0; ms < kTenMinutesMs; ms += kTickMs) {
            player.UpdateMusic();
            h.clock.Advance(kTickMs);
        }
        std::vector<std::string> plays = h.recorder.Of("music");
        plays.erase(std::remove_if(plays.begin(), plays.end(), [](const std::string& p) { return !p.ends_with(".wav"); }),
                    plays.end());
        EXPECT_EQ(plays.size(), 1u) << "seed " << seed << ": the piece started again within ten minutes";
        EXPECT_TRUE(h.form->channels.MusicBusy()) << "seed " << seed << ": the music stopped";
    }
}

INSTANTIATE_TEST_SUITE_P(Packs, PackMusicTest, testing::Values("phrases.tsv", "phrases-en.tsv"));

}  // namespace
}  // namespace crewcall

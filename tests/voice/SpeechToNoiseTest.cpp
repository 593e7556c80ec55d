// How far the speech stands above the noise in one utterance.
#include "voice/SpeechToNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace crewcall {
namespace {

// A tone of the given amplitude for the given time.
void Add(std::vector<std::int16_t>& sound, double amplitude, double seconds) {
    for (int i = 0; i < int(seconds * 16000); ++i)
        sound.push_back(std::int16_t(std::lround(amplitude * std::sin(2 * std::numbers::pi * 440 * i / 16000.0))));
}

TEST(SpeechToNoiseTest, TellsTheSpeechLevelAgainstTheQuiet) {
    struct Case {
        double speech, noise, db;
    };
    for (const Case c : {Case{10000, 100, 40}, Case{10000, 1000, 20}, Case{4000, 1600, 7.96}}) {
        std::vector<std::int16_t> sound;
        Add(sound, c.noise, 0.3);
        Add(sound, c.speech, 1.0);
        Add(sound, c.noise, 0.8);
        SpeechToNoise level;
        for (std::size_t at = 0; at < sound.size(); at += 1600)  // in blocks, as it is heard
            level.Add(std::span(sound).subspan(at, std::min<std::size_t>(1600, sound.size() - at)));
        EXPECT_NEAR(level.Db(), c.db, 0.5) << c.speech << " over " << c.noise;
    }
}

TEST(SpeechToNoiseTest, TooShortToTellIsZeroAndResetForgets) {
    SpeechToNoise level;
    std::vector<std::int16_t> sound;
    Add(sound, 1000, 0.1);
    level.Add(sound);
    EXPECT_EQ(level.Db(), 0);
    Add(sound, 100, 1.0);
    level.Add(sound);
    EXPECT_GT(level.Db(), 10);
    level.Reset();
    EXPECT_EQ(level.Db(), 0);
}

}  // namespace
}  // namespace crewcall

// The noise suppressor before decoding: steady noise taken down, the voice kept, nothing lost or
// shifted at the utterance's edges, blocks seamless.
#include "voice/NoiseSuppressor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace crewcall {
namespace {

constexpr int kSuppressorRate = 16000;

// Steady broadband noise throughout, and from 0.5 s to 1.5 s a 700 Hz tone standing for a voice.
std::vector<std::int16_t> NoiseThenTone(double noiseLevel, double toneLevel) {
    std::mt19937 random(7);
    std::normal_distribution<double> white(0, noiseLevel);
    std::vector<std::int16_t> sound(2 * kSuppressorRate);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const bool tone = i >= kSuppressorRate / 2 && i < kSuppressorRate * 3 / 2;
        const double voice = tone ? toneLevel * std::sin(2 * std::numbers::pi * 700 * double(i) / kSuppressorRate) : 0;
        sound[i] = std::int16_t(std::lround(voice + white(random)));
    }
    return sound;
}

double Level(const std::vector<std::int16_t>& sound, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(sound[i]) * sound[i];
    return std::sqrt(sum / double(to - from));
}

// The first second teaches the noise, as the recogniser does; the rest comes in 0.1 s blocks.
std::vector<std::int16_t> Suppress(NoiseSuppressor& suppressor, const std::vector<std::int16_t>& sound,
                                   std::size_t first = kSuppressorRate, std::size_t block = kSuppressorRate / 10) {
    const std::span<const std::int16_t> heard(sound);
    std::vector<std::int16_t> out = suppressor.Start(heard.first(first));
    for (std::size_t at = first; at < sound.size(); at += block) {
        const std::vector<std::int16_t> part = suppressor.Process(heard.subspan(at, std::min(block, sound.size() - at)));
        out.insert(out.end(), part.begin(), part.end());
    }
    const std::vector<std::int16_t> rest = suppressor.Flush();
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

TEST(NoiseSuppressorTest, TakesTheSteadyNoiseDownAndKeepsTheVoice) {
    const std::vector<std::int16_t> sound = NoiseThenTone(500, 3000);
    NoiseSuppressor suppressor;
    const std::vector<std::int16_t> cleaned = Suppress(suppressor, sound);
    ASSERT_EQ(cleaned.size(), sound.size());
    // After the tone, where the noise is alone: at least 12 dB lower.
    const std::size_t after = kSuppressorRate * 16 / 10;
    EXPECT_LT(Level(cleaned, after, sound.size()), Level(sound, after, sound.size()) / 4);
    // The tone, its middle: within 1.5 dB of the tone alone (3000 / sqrt 2).
    const double tone = Level(cleaned, kSuppressorRate * 3 / 4, kSuppressorRate * 5 / 4);
    EXPECT_NEAR(tone, 3000 / std::numbers::sqrt2, 3000 / std::numbers::sqrt2 * 0.16);
}

TEST(NoiseSuppressorTest, OffItGivesBackTheSoundInPlace) {
    const std::vector<std::int16_t> sound = NoiseThenTone(500, 3000);
    NoiseSuppression off;
    off.on = false;
    NoiseSuppressor suppressor(off);
    const std::vector<std::int16_t> out = Suppress(suppressor, sound, 3000, 777);
    ASSERT_EQ(out.size(), sound.size());
    for (std::size_t i = 0; i < sound.size(); ++i) ASSERT_NEAR(out[i], sound[i], 1) << "sample " << i;
}

TEST(NoiseSuppressorTest, BlocksComeOutAsTheWhole) {
    const std::vector<std::int16_t> sound = NoiseThenTone(800, 2000);
    NoiseSuppressor whole, blocks;
    EXPECT_EQ(Suppress(blocks, sound, kSuppressorRate, 333), Suppress(whole, sound, kSuppressorRate, sound.size()));
}

// A new utterance forgets the last one's noise and sound; one shorter than a frame still comes
// out whole.
TEST(NoiseSuppressorTest, EachUtteranceStartsAfresh) {
    NoiseSuppressor suppressor;
    const std::vector<std::int16_t> loud = NoiseThenTone(4000, 8000);
    Suppress(suppressor, loud);
    const std::vector<std::int16_t> sound = NoiseThenTone(300, 3000);
    NoiseSuppressor fresh;
    EXPECT_EQ(Suppress(suppressor, sound), Suppress(fresh, sound));
    const std::vector<std::int16_t> brief(100, 1000);
    EXPECT_EQ(Suppress(suppressor, brief, 100).size(), brief.size());
}

}  // namespace
}  // namespace crewcall

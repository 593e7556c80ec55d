// The high-pass filter before decoding: rumble cut, speech bands kept, blocks seamless.
#include "voice/HighPassFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace crewcall {
namespace {

// Measures the high-pass filter on generated sine tones. Tone makes the samples,
// HighPassFilter::Apply changes them in place, and SettledLevel gives the level before and after,
// whose ratio is the gain. The remaining tests compare samples exactly, to check the state a
// filter carries from one Apply to the next, its Reset, and a cutoff of zero.
constexpr int kFilterRate = 16000;

std::vector<std::int16_t> Tone(double hz, double seconds) {
    std::vector<std::int16_t> tone(std::size_t(seconds * kFilterRate));
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = std::int16_t(std::lround(10000 * std::sin(2 * std::numbers::pi * hz * double(i) / kFilterRate)));
    return tone;
}

// Root mean square over the second half, once the filter has settled.
double SettledLevel(const std::vector<std::int16_t>& sound) {
    double sum = 0;
    // One factor is turned into a double first, so the product and the sum are formed in floating
    // point and a long sound cannot overflow an int.
    for (std::size_t i = sound.size() / 2; i < sound.size(); ++i) sum += double(sound[i]) * sound[i];
    // Subtracting the half keeps the count right for odd sizes: of 5 samples, indices 2 to 4 are
    // summed and 5 - 2 = 3 divides them.
    return std::sqrt(sum / double(sound.size() - sound.size() / 2));
}

struct GainCase {
    double hz;
    double lowest, highest;  // the gain at that frequency, a fraction of the level
};

class HighPassGainTest : public testing::TestWithParam<GainCase> {};

TEST_P(HighPassGainTest, PassesOrCutsByFrequency) {
    const GainCase& c = GetParam();
    std::vector<std::int16_t> sound = Tone(c.hz, 1.0);
    const double before = SettledLevel(sound);
    HighPassFilter filter(200, kFilterRate);
    filter.Apply(sound);
    const double gain = SettledLevel(sound) / before;
    EXPECT_GE(gain, c.lowest) << c.hz << " Hz";
    EXPECT_LE(gain, c.highest) << c.hz << " Hz";
}

// Second order at 200 Hz: -24 dB at 50 Hz, -3 dB at the cutoff, flat through speech.
INSTANTIATE_TEST_SUITE_P(Cases, HighPassGainTest,
                         testing::Values(GainCase{50, 0.0, 0.08}, GainCase{120, 0.2, 0.4}, GainCase{200, 0.65, 0.76},
                                         GainCase{1000, 0.97, 1.01}, GainCase{4000, 0.99, 1.01}));

TEST(HighPassFilterTest, BlocksComeOutAsTheWhole) {
    const std::vector<std::int16_t> tone = Tone(90, 0.5);
    std::vector<std::int16_t> whole = tone;
    HighPassFilter(200, kFilterRate).Apply(whole);
    std::vector<std::int16_t> blocks = tone;
    HighPassFilter filter(200, kFilterRate);
    // The 8000 samples go through one filter in five blocks of 1600. Its state must carry over
    // each boundary, or the samples after it would differ from those filtered whole.
    for (std::size_t at = 0; at < blocks.size(); at += 1600)
        filter.Apply(std::span(blocks).subspan(at, std::min<std::size_t>(1600, blocks.size() - at)));
    EXPECT_EQ(blocks, whole);
}

TEST(HighPassFilterTest, ResetForgetsTheLastUtterance) {
    HighPassFilter filter(200, kFilterRate);
    std::vector<std::int16_t> loud(800, 20000);
    filter.Apply(loud);
    filter.Reset();
    std::vector<std::int16_t> quiet(100, 0);
    filter.Apply(quiet);
    // Without the reset, the 20000s fed before would still ring on into the silence and leave
    // samples other than zero.
    EXPECT_EQ(quiet, std::vector<std::int16_t>(100, 0));
}

TEST(HighPassFilterTest, NoCutoffPassesTheSoundUnchanged) {
    const std::vector<std::int16_t> tone = Tone(50, 0.1);
    std::vector<std::int16_t> heard = tone;
    HighPassFilter(0, kFilterRate).Apply(heard);
    EXPECT_EQ(heard, tone);
}

}  // namespace
}  // namespace crewcall

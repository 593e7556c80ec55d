// The Fourier transform under the noise suppressor: a tone lands in its band, and the inverse
// brings the sound back.
#include "voice/Fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace crewcall {
namespace {

TEST(FftTest, ACosineLandsInItsBandAndItsMirror) {
    constexpr std::size_t kSize = 64, kBand = 5;
    std::vector<std::complex<double>> values(kSize);
    for (std::size_t i = 0; i < kSize; ++i) values[i] = std::cos(2 * std::numbers::pi * double(kBand * i) / kSize);
    Fft(values, false);
    for (std::size_t k = 0; k < kSize; ++k) {
        const double expected = (k == kBand || k == kSize - kBand) ? kSize / 2.0 : 0.0;
        EXPECT_NEAR(std::abs(values[k]), expected, 1e-9) << "band " << k;
    }
}

TEST(FftTest, TheInverseBringsTheValuesBackTimesTheSize) {
    std::vector<std::complex<double>> values;
    for (int i = 0; i < 256; ++i) values.emplace_back(std::sin(i * 0.37) * 1000, std::cos(i * 1.3));
    std::vector<std::complex<double>> round = values;
    Fft(round, false);
    Fft(round, true);
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(std::abs(round[i] / 256.0 - values[i]), 0.0, 1e-9) << i;
}

}  // namespace
}  // namespace crewcall

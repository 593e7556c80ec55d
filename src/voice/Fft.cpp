/*
 * Transforms complex values in place without scaling, first reordering them and then combining
 * ever longer blocks, so a caller that goes there and back must divide by the size itself.
 */
#include "voice/Fft.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace crewcall {

// Iterative radix-2: the values in bit-reversed order, then butterflies of doubling span.
void Fft(std::vector<std::complex<double>>& values, bool inverse) {
    const std::size_t n = values.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        // j counts upwards with its bits reversed, the carry running down from the top bit: for n
        // = 8 it goes 4, 2, 6, 1, 5, 3, 7.
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(values[i], values[j]);
    }
    for (std::size_t span = 2; span <= n; span <<= 1) {
        const double angle = (inverse ? 2 : -2) * std::numbers::pi / double(span);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t start = 0; start < n; start += span) {
            std::complex<double> twiddle(1, 0);
            for (std::size_t k = 0; k < span / 2; ++k) {
                const std::complex<double> even = values[start + k];
                const std::complex<double> odd = values[start + k + span / 2] * twiddle;
                values[start + k] = even + odd;
                values[start + k + span / 2] = even - odd;
                twiddle *= step;
            }
        }
    }
}

}  // namespace crewcall

#pragma once
#include <complex>
#include <vector>

namespace crewcall {

// The discrete Fourier transform in place, of a size that is a power of two; the inverse when
// asked. Unscaled both ways: a round trip multiplies by the size.
void Fft(std::vector<std::complex<double>>& values, bool inverse);

}  // namespace crewcall

#pragma once
#include <cstdint>
#include <random>
#include <vector>

namespace crewcall {

// Engine and air noise as a cockpit microphone hears it: low-passed noise (a rumble) with a hum
// at 120 Hz, a whine at 1.4 kHz and a broadband hiss, n samples at 16 kHz.
std::vector<double> CockpitNoise(std::size_t n, std::mt19937& random);

// What the talk key captures of speech said in that noise: a little noise before the speech, the
// speech, then 0.8 s of noise until the silence ends the capture; the noise scaled to snrDb below
// the speech's active level (its 20 ms frames within 30 dB of the loudest, so that the pauses and
// the silence around the words do not lower it, and the noise with it).
std::vector<std::int16_t> MixInCockpitNoise(const std::vector<std::int16_t>& speech, double snrDb, std::mt19937& random);

}  // namespace crewcall

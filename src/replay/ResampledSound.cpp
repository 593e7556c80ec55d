/*
 * Decodes a sound file piece by piece into mono samples at another rate, interpolating linearly
 * between frames. Next turns its running output count into a file position and asks Frame for the
 * frames around it; Frame calls Fill until the piece held reaches that far. Decoding only moves
 * forward, so just the current piece and the one frame before it can be read.
 */
#include "replay/ResampledSound.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace crewcall {

namespace {

// Samples decoded at a time, all channels together.
constexpr std::int64_t kPieceSamples = 8192;

}  // namespace

ResampledSound::ResampledSound(const std::string& path, int outputRate, std::int64_t firstSample) : output_(firstSample) {
    SF_INFO info{};
    file_.reset(sf_open(path.c_str(), SFM_READ, &info));
    if (!file_) throw std::runtime_error("cannot decode " + path + ": " + sf_strerror(nullptr));
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0)
        throw std::runtime_error("cannot decode " + path + ": no channels, rate or length");
    channels_ = info.channels;
    step_ = double(info.samplerate) / double(outputRate);
    outputLength_ = std::int64_t(double(info.frames) * outputRate / info.samplerate);
    // Whole frames only, at least one: three channels give 2730 frames, 8190 samples.
    piece_.resize(std::size_t(std::max<std::int64_t>(kPieceSamples / channels_, 1) * channels_));
    // Start one frame early, so that the first sample has its left neighbour.
    const auto start = std::max<std::int64_t>(std::int64_t(std::floor(double(firstSample) * step_)) - 1, 0);
    // Without seeking, Frame decodes its way forward to the first sample; a start past the end
    // gives silence.
    if (info.seekable && start > 0 && start < info.frames) {
        if (sf_seek(file_.get(), start, SEEK_SET) < 0) throw std::runtime_error("cannot decode " + path + ": cannot seek");
        pieceStart_ = start;
    } else if (start >= info.frames) {
        ended_ = true;
    }
}

bool ResampledSound::Fill() {
    if (ended_) return false;
    // Saved before the piece is overwritten: when upsampling, Next may ask for the same left frame
    // again after its right neighbour has brought in the next piece.
    if (pieceFrames_ > 0) before_ = Mixed(pieceFrames_ - 1);
    pieceStart_ += pieceFrames_;
    const auto frames = sf_count_t(piece_.size() / std::size_t(channels_));
    pieceFrames_ = std::max<sf_count_t>(sf_readf_float(file_.get(), piece_.data(), frames), 0);
    ended_ = pieceFrames_ == 0;
    return !ended_;
}

float ResampledSound::Frame(std::int64_t frame) {
    while (frame >= pieceStart_ + pieceFrames_)
        if (!Fill()) return 0.0f;
    if (frame == pieceStart_ - 1) return before_;
    if (frame < pieceStart_) return 0.0f;
    return Mixed(frame - pieceStart_);
}

float ResampledSound::Mixed(std::int64_t index) const {
    const float* at = piece_.data() + std::size_t(index) * std::size_t(channels_);
    float sum = 0;
    for (int c = 0; c < channels_; ++c) sum += at[c];
    return sum / float(channels_);
}

float ResampledSound::Next() {
    // Multiplying the count keeps rounding errors from adding up. With a step of 0.5, output 3
    // lies at 1.5, midway between frames 1 and 2.
    const double at = double(output_++) * step_;
    const auto left = std::int64_t(std::floor(at));
    const double part = at - double(left);
    const float a = Frame(left);
    if (part == 0.0) return a;
    const float b = Frame(left + 1);
    return float(a * (1 - part) + b * part);
}

}  // namespace crewcall

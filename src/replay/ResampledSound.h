#pragma once
#include <sndfile.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace crewcall {

// A sound file read as a stream of mono samples at another rate: a piece of the file is decoded
// at a time, mixed down and resampled by linear interpolation, so memory stays a few dozen
// kilobytes whatever the file's length, rate or channel count. Past the end of what the file holds
// it gives silence.
class ResampledSound {
public:
    // Opens path and places the stream at output sample firstSample. Throws std::runtime_error
    // when the file cannot be decoded.
    ResampledSound(const std::string& path, int outputRate, std::int64_t firstSample);

    // The next output sample.
    float Next();
    // How many output samples the whole file makes.
    std::int64_t OutputLength() const { return outputLength_; }

private:
    struct Closer {
        void operator()(SNDFILE* file) const { sf_close(file); }
    };
    // The input frame at index frame, mixed down; frames must be asked for in rising order.
    float Frame(std::int64_t frame);
    // Frame index of the piece, its channels mixed down.
    float Mixed(std::int64_t index) const;
    bool Fill();

    std::unique_ptr<SNDFILE, Closer> file_;
    int channels_ = 1;
    std::int64_t outputLength_ = 0;
    double step_ = 1;               // input frames per output sample
    std::int64_t output_ = 0;       // index of the next output sample
    std::vector<float> piece_;      // decoded frames, interleaved
    std::int64_t pieceStart_ = 0;   // input frame of the piece's first frame
    std::int64_t pieceFrames_ = 0;
    float before_ = 0;              // the frame before the piece, mixed down
    bool ended_ = false;
};

}  // namespace crewcall

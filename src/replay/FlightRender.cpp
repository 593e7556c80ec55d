#include "replay/FlightRender.h"

#include "replay/ResampledSound.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>

namespace crewcall {

namespace {

constexpr std::int64_t kFadeMs = 20;

// A stretch of virtual time that is kept, and where it begins in the rendering.
struct Span {
    std::int64_t fromMs;
    std::int64_t toMs;
    std::int64_t outMs;
};

struct Interval {
    std::int64_t fromMs;
    std::int64_t toMs;
};

std::int64_t Samples(std::int64_t ms) { return ms * kRenderSampleRate / 1000; }

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// The stretches of the run in which speech (anything but music) plays, joined where they touch.
std::vector<Interval> SpeechTimes(const std::vector<SimulatedPlay>& plays, const std::function<bool(const std::string&)>& isMusic) {
    std::vector<Interval> speech;
    for (const SimulatedPlay& play : plays)
        if (!play.path.empty() && !isMusic(play.name) && play.stopMs > play.startMs) speech.push_back({play.startMs, play.stopMs});
    std::sort(speech.begin(), speech.end(), [](const Interval& a, const Interval& b) { return a.fromMs < b.fromMs; });
    std::vector<Interval> joined;
    for (const Interval& next : speech) {
        if (!joined.empty() && next.fromMs <= joined.back().toMs)
            joined.back().toMs = std::max(joined.back().toMs, next.toMs);
        else
            joined.push_back(next);
    }
    return joined;
}

class Timeline {
public:
    void Keep(std::int64_t fromMs, std::int64_t toMs) {
        if (toMs <= fromMs) return;
        if (!spans_.empty() && spans_.back().toMs == fromMs) {
            spans_.back().toMs = toMs;
        } else {
            spans_.push_back({fromMs, toMs, lengthMs_});
        }
        lengthMs_ += toMs - fromMs;
    }
    // A pause: kept whole when short, else its beginning and its end.
    void Pause(std::int64_t fromMs, std::int64_t toMs, bool last) {
        if (toMs - fromMs <= kRenderLongestPauseMs) {
            Keep(fromMs, toMs);
        } else if (last) {
            Keep(fromMs, fromMs + kRenderLongestPauseMs);
        } else {
            Keep(fromMs, fromMs + kRenderLongestPauseMs / 2);
            Keep(toMs - kRenderLongestPauseMs / 2, toMs);
        }
    }
    const std::vector<Span>& Spans() const { return spans_; }
    std::int64_t LengthMs() const { return lengthMs_; }

private:
    std::vector<Span> spans_;
    std::int64_t lengthMs_ = 0;
};

Timeline KeptTimeline(const std::vector<SimulatedPlay>& plays, const std::function<bool(const std::string&)>& isMusic) {
    std::int64_t endMs = 0;
    for (const SimulatedPlay& play : plays)
        if (!play.path.empty()) endMs = std::max(endMs, play.stopMs);
    Timeline timeline;
    std::int64_t cursor = 0;
    for (const Interval& speech : SpeechTimes(plays, isMusic)) {
        timeline.Pause(cursor, speech.fromMs, false);
        timeline.Keep(speech.fromMs, speech.toMs);
        cursor = speech.toMs;
    }
    timeline.Pause(cursor, endMs, true);
    return timeline;
}

// One play's stretch within one kept span: where it lands in the rendering and where in its file
// it starts, and whether a cut through it is faded.
struct Part {
    const SimulatedPlay* play;
    std::int64_t outStart;
    std::int64_t soundStart;
    std::int64_t count;
    bool fadeIn;
    bool fadeOut;
};

std::vector<Part> PartsOf(const std::vector<SimulatedPlay>& plays, const Timeline& timeline) {
    std::vector<Part> parts;
    for (const SimulatedPlay& play : plays) {
        if (play.path.empty()) continue;
        for (const Span& span : timeline.Spans()) {
            const std::int64_t from = std::max(play.startMs, span.fromMs);
            const std::int64_t to = std::min(play.stopMs, span.toMs);
            if (to <= from) continue;
            parts.push_back({&play, Samples(span.outMs + (from - span.fromMs)), Samples(play.offsetMs + (from - play.startMs)),
                             Samples(to - from), from == span.fromMs && play.startMs < span.fromMs,
                             to == span.toMs && play.stopMs > span.toMs});
        }
    }
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.outStart < b.outStart; });
    return parts;
}

// The fade at a cut, sample i of the part.
float FadeGain(const Part& part, std::int64_t i) {
    const std::int64_t fade = Samples(kFadeMs);
    float gain = 1.0f;
    if (part.fadeIn && i < fade) gain = std::min(gain, float(i) / float(fade));
    if (part.fadeOut && part.count - i < fade) gain = std::min(gain, float(part.count - i) / float(fade));
    return gain;
}

// The play's stream volume as a factor on its samples.
float VolumeGain(const SimulatedPlay& play) { return float(play.volume) / 100.0f; }

// A part being mixed: its sound decoded as the rendering reaches it, closed when it is done.
struct Voice {
    const Part* part;
    std::unique_ptr<ResampledSound> sound;
    std::int64_t done = 0;  // samples of the part mixed so far
};

// Mixes the rendering block by block, so that only one block and the sounds playing in it are held.
class StreamingMix {
public:
    StreamingMix(const std::vector<Part>& parts, const std::function<void(const std::string&)>& onUndecodable)
        : parts_(parts), onUndecodable_(onUndecodable) {}

    // Fills block with the rendering from sample blockStart on.
    void MixBlock(std::vector<float>& block, std::int64_t blockStart) {
        std::fill(block.begin(), block.end(), 0.0f);
        const std::int64_t blockEnd = blockStart + std::int64_t(block.size());
        for (; next_ < parts_.size() && parts_[next_].outStart < blockEnd; ++next_) Start(parts_[next_]);
        for (Voice& voice : voices_) MixVoice(voice, block, blockStart);
        std::erase_if(voices_, [](const Voice& voice) { return voice.done >= voice.part->count; });
    }

private:
    // A file that cannot be decoded is reported once and stays silent.
    void Start(const Part& part) {
        const std::string& path = part.play->path;
        if (undecodable_.count(path)) return;
        try {
            voices_.push_back({&part, std::make_unique<ResampledSound>(path, kRenderSampleRate, part.soundStart)});
        } catch (const std::runtime_error& error) {
            undecodable_.insert(path);
            onUndecodable_(error.what());
        }
    }

    static void MixVoice(Voice& voice, std::vector<float>& block, std::int64_t blockStart) {
        const Part& part = *voice.part;
        std::int64_t out = part.outStart + voice.done - blockStart;
        const float volume = VolumeGain(*part.play);
        for (; voice.done < part.count && out < std::int64_t(block.size()); ++voice.done, ++out)
            block[std::size_t(out)] += voice.sound->Next() * FadeGain(part, voice.done) * volume;
    }

    const std::vector<Part>& parts_;
    const std::function<void(const std::string&)>& onUndecodable_;
    std::size_t next_ = 0;
    std::vector<Voice> voices_;
    std::set<std::string> undecodable_;
};

std::unique_ptr<SNDFILE, SndfileCloser> CreateWav(const std::string& wavFile, std::int64_t samples) {
    SF_INFO info{};
    info.samplerate = kRenderSampleRate;
    info.channels = 1;
    info.format = (RenderNeedsRf64(samples) ? SF_FORMAT_RF64 : SF_FORMAT_WAV) | SF_FORMAT_PCM_16;
    std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(wavFile.c_str(), SFM_WRITE, &info));
    if (!file) throw std::runtime_error("cannot write " + wavFile + ": " + sf_strerror(nullptr));
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return file;
}

}  // namespace

bool RenderNeedsRf64(std::int64_t samples) {
    // The RIFF size counts the data and the header's 36 bytes besides it; libsndfile's header
    // may carry a few chunks more, so a margin is kept.
    constexpr std::int64_t kLargestWavData = 0xFFFFFFFFll - 4096;
    return samples > kLargestWavData / 2;  // 16-bit mono: two bytes a sample
}

std::int64_t RenderFlight(const std::vector<SimulatedPlay>& plays, const std::function<bool(const std::string&)>& isMusic,
                          const std::string& wavFile, const std::function<void(const std::string&)>& onUndecodable,
                          const std::function<bool()>& stopRequested) {
    const Timeline timeline = KeptTimeline(plays, isMusic);
    const auto file = CreateWav(wavFile, Samples(timeline.LengthMs()));
    const std::vector<Part> parts = PartsOf(plays, timeline);
    StreamingMix mix(parts, onUndecodable);
    std::vector<float> block(kRenderSampleRate);
    const std::int64_t length = Samples(timeline.LengthMs());
    for (std::int64_t at = 0; at < length; at += std::int64_t(block.size())) {
        block.resize(std::size_t(std::min<std::int64_t>(length - at, kRenderSampleRate)));
        mix.MixBlock(block, at);
        if (sf_writef_float(file.get(), block.data(), sf_count_t(block.size())) != sf_count_t(block.size()))
            throw std::runtime_error("cannot write " + wavFile + ": " + sf_strerror(file.get()));
        if (stopRequested && stopRequested()) return (at + std::int64_t(block.size())) * 1000 / kRenderSampleRate;
    }
    return timeline.LengthMs();
}

}  // namespace crewcall

/*
 * Mixes the plays of a simulated run into one mono 16-bit WAV file, with long stretches free of
 * speech cut short. KeptTimeline decides first which stretches of the run survive and where each
 * lands in the output. RenderFlight sizes the mix from that timeline, and MixPart then adds each
 * play's samples span by span. Times stay in milliseconds of the run until Samples turns them into
 * sample positions. Music does not hold a pause open, so a tune that runs across a cut is faded
 * out before it and in again after it.
 */
#include "platform/virtual/FlightRender.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

namespace crewcall {

namespace {

// Length of the ramp at a cut; a jump from full level to nothing would be heard as a click.
constexpr std::int64_t kFadeMs = 20;

// A stretch of virtual time that is kept, and where it begins in the rendering.
struct Span {
    // Half-open: toMs is the first millisecond no longer kept, so the length is toMs - fromMs.
    std::int64_t fromMs;
    std::int64_t toMs;
    std::int64_t outMs;
};

struct Interval {
    std::int64_t fromMs;
    std::int64_t toMs;
};

// Multiplies before dividing, so that only a fraction of a sample is lost: at a rate of 44100, 20
// ms give 882.
std::int64_t Samples(std::int64_t ms) { return ms * kRenderSampleRate / 1000; }

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// The stretches of the run in which speech (anything but music) plays, joined where they touch.
std::vector<Interval> SpeechTimes(const std::vector<SimulatedPlay>& plays, const std::function<bool(const std::string&)>& isMusic) {
    std::vector<Interval> speech;
    for (const SimulatedPlay& play : plays)
        if (!play.path.empty() && !isMusic(play.name) && play.stopMs > play.startMs) speech.push_back({play.startMs, play.stopMs});
    // The joining below looks only at the last joined interval, so it needs them in order of their
    // start.
    std::sort(speech.begin(), speech.end(), [](const Interval& a, const Interval& b) { return a.fromMs < b.fromMs; });
    std::vector<Interval> joined;
    for (const Interval& next : speech) {
        // The end is the later of the two because the next interval may lie inside the last:
        // 0-900, 200-400 and 900-1000 become 0-1000.
        if (!joined.empty() && next.fromMs <= joined.back().toMs)
            joined.back().toMs = std::max(joined.back().toMs, next.toMs);
        else
            joined.push_back(next);
    }
    return joined;
}

class Timeline {
public:
    // Calls must come in rising order of time. A stretch that begins where the last one ended
    // extends it, so MixPart sees no cut there and does not fade. A new span takes the length kept
    // so far as its place in the output.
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
        // With a limit of 2000 ms, a pause from 10000 to 16000 keeps 10000-11000 and 15000-16000.
        // As the last pause it keeps 10000-12000 instead, since no speech follows that would need
        // a lead-in.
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
    // Music counts towards the end too; plays without a path have no samples to mix and do not.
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
    // Music may outlast the last speech. Without any plays both times are 0, Keep ignores the
    // stretch and the rendering is empty.
    timeline.Pause(cursor, endMs, true);
    return timeline;
}

// A sound file as mono samples at the rendering's rate.
std::vector<float> ReadSound(const std::string& path) {
    // libsndfile wants the format zeroed before it opens a file for reading.
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file || info.channels < 1 || info.samplerate < 1) throw std::runtime_error("cannot read the sound " + path);
    std::vector<float> frames(static_cast<std::size_t>(info.frames) * info.channels);
    // The call returns the frames it really read, which can be fewer than the header promises; the
    // mono buffer is sized by that.
    const sf_count_t read = sf_readf_float(file.get(), frames.data(), info.frames);
    std::vector<float> mono(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)));
    for (std::size_t i = 0; i < mono.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < info.channels; ++c) sum += frames[i * info.channels + c];
        mono[i] = sum / float(info.channels);
    }
    if (info.samplerate == kRenderSampleRate || mono.empty()) return mono;
    // Linear interpolation to the rendering's rate.
    const double step = double(info.samplerate) / kRenderSampleRate;
    // A step of 0.5, from a file at half the rate, doubles the number of samples. Output sample 3
    // then lies at 1.5, halfway between input samples 1 and 2.
    std::vector<float> resampled(static_cast<std::size_t>(double(mono.size()) / step));
    for (std::size_t i = 0; i < resampled.size(); ++i) {
        const double at = double(i) * step;
        // Both neighbours are held to the last sample, which has none to its right.
        const std::size_t left = std::min(static_cast<std::size_t>(at), mono.size() - 1);
        const std::size_t right = std::min(left + 1, mono.size() - 1);
        const double part = at - double(left);
        resampled[i] = float(mono[left] * (1 - part) + mono[right] * part);
    }
    return resampled;
}

// The play's stream volume as a factor on its samples.
float VolumeGain(const SimulatedPlay& play) { return float(play.volume) / 100.0f; }

// Adds one play's part within one kept span to the mix, faded where a cut goes through it.
void MixPart(std::vector<float>& mix, const std::vector<float>& sound, const SimulatedPlay& play, const Span& span) {
    const std::int64_t from = std::max(play.startMs, span.fromMs);
    const std::int64_t to = std::min(play.stopMs, span.toMs);
    if (to <= from) return;
    // For a span from 15000 to 16000 placed at 11000, a play that starts at 15200 lands at 11200
    // from its own offset. One that started at 14000 lands at 11000, a second further into its
    // sound.
    const std::int64_t outStart = Samples(span.outMs + (from - span.fromMs));
    const std::int64_t soundStart = Samples(play.offsetMs + (from - play.startMs));
    const std::int64_t count = Samples(to - from);
    // Only a play that runs across the span's edge is faded; one that starts or stops exactly
    // there keeps its natural edge.
    const bool fadeIn = from == span.fromMs && play.startMs < span.fromMs;
    const bool fadeOut = to == span.toMs && play.stopMs > span.toMs;
    const std::int64_t fade = Samples(kFadeMs);
    const float volume = VolumeGain(play);
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t at = soundStart + i;
        const std::int64_t out = outStart + i;
        // Rounded times can reach a little past the end of the sound or the mix; such positions
        // add nothing.
        if (at < 0 || at >= std::int64_t(sound.size()) || out >= std::int64_t(mix.size())) continue;
        float gain = 1.0f;
        // The lower of the two ramps counts where they overlap in a short stretch.
        if (fadeIn && i < fade) gain = std::min(gain, float(i) / float(fade));
        if (fadeOut && count - i < fade) gain = std::min(gain, float(count - i) / float(fade));
        // Added, not assigned, so that plays at the same time sound together; WriteWav deals with
        // sums beyond full scale.
        mix[out] += sound[at] * gain * volume;
    }
}

void WriteWav(const std::string& wavFile, const std::vector<float>& mix) {
    SF_INFO info{};
    info.samplerate = kRenderSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(wavFile.c_str(), SFM_WRITE, &info));
    if (!file) throw std::runtime_error("cannot write " + wavFile + ": " + sf_strerror(nullptr));
    // Without clipping, sums beyond full scale would wrap round in the 16-bit conversion and come
    // out as loud cracks.
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    if (sf_writef_float(file.get(), mix.data(), sf_count_t(mix.size())) != sf_count_t(mix.size()))
        throw std::runtime_error("cannot write " + wavFile + ": " + sf_strerror(file.get()));
}

}  // namespace

std::int64_t RenderFlight(const std::vector<SimulatedPlay>& plays, const std::function<bool(const std::string&)>& isMusic,
                          const std::string& wavFile) {
    const Timeline timeline = KeptTimeline(plays, isMusic);
    std::vector<float> mix(static_cast<std::size_t>(Samples(timeline.LengthMs())), 0.0f);
    std::map<std::string, std::vector<float>> sounds;
    for (const SimulatedPlay& play : plays) {
        if (play.path.empty()) continue;
        auto sound = sounds.find(play.path);
        // Looked up first, so that a file played many times is decoded once.
        if (sound == sounds.end()) sound = sounds.emplace(play.path, ReadSound(play.path)).first;
        for (const Span& span : timeline.Spans()) MixPart(mix, sound->second, play, span);
    }
    WriteWav(wavFile, mix);
    return timeline.LengthMs();
}

}  // namespace crewcall

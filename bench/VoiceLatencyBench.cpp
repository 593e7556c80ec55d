// How soon the first officer answers a spoken command, in the running companion: the talk key is
// pressed, a microphone delivers a spoken command in real time (in blocks of 256 samples, 16 ms, as
// SDL's capture does), the window's timer ticks every 100 ms as in the application and its
// listening timer every 20 ms while the crew listens, the listener gathers and decodes the sound as
// it comes and ends the utterance (a whole command and a short quiet, or the long quiet), and the
// command's read-back is played on the real sound path (SDL_mixer on SDL's dummy driver, which takes
// the mixed samples at the pace of a real device). The recogniser is made as in the application:
// its model loaded at the first press, which is reported on its own.
//
// Everything is timed on the steady clock (CLOCK_MONOTONIC), from the end of the pilot's speech:
// the end of the last 20 ms frame the listener counts as speech (within 12 dB of the loudest frame
// and above -44 dB of full scale), placed in time from the moment the microphone opened. Printed
// per utterance and as median, 95th percentile and maximum over those read back:
//   - to_readback_ms: to the first sample of the read-back handed to the sound device, against the
//     300 ms goal;
//   - ended_ms: of that, until the end of what the listener kept (the quiet it waited for);
//   - heard_ms: until the command is known (the timer that finds the pilot done, the decoding's
//     end); the rest is the read-back reaching the device (the mixer's buffer);
//   - finish_ms: the decoding left once the pilot is done (the recogniser's Finish);
//   - late_ms: the longest a tick woke after its time while the pilot spoke and was waited for (a
//     busy machine's scheduling, not the companion's work).
//
// Run from the source tree: the sounds are taken from build/voicepack (or the folder named by
// CREWCALL_SOUNDS), the settings from data/settings/demo.INI. The commands are spoken with the
// project's voice tools (tools/voice/say.sh).

#include "link/IpcClient.h"
#include "platform/inproc/InprocIpcHost.h"
#include "platform/posix/PosixFiles.h"
#include "platform/posix/SdlAudioDevice.h"
#include "platform/posix/SystemClock.h"
#include "platform/sphinx/SphinxRecogniser.h"
#include "ports/EventSink.h"
#include "ports/Microphone.h"
#include "replay/SpeechFile.h"
#include "sim/FsuipcModule.h"
#include "support/LiveSound.h"
#include "ui/Form1.h"
#include "voice/LazyRecogniser.h"
#include "voice/Listener.h"

#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace crewcall;
using namespace crewcall::bench;
using Steady = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr const char* kSettings = "data/settings/demo.INI";
constexpr double kGoalMs = 300;
constexpr int kTickMs = 100;
constexpr std::size_t kCaptureBlock = 256;  // the capture's block, as SdlMicrophone asks SDL for it
constexpr int kRate = SpeechRecogniser::kSampleRate;

const char* const kVoices[] = {"flite:slt", "flite:rms", "flite:awb"};
const char* const kCommands[] = {"gear down",        "gear up",  "flaps up", "landing lights on",
                                 "landing lights off", "stand by", "say again"};

// The steady clock in ms, on the same scale as FirstSound's moments.
double NowMs() { return std::chrono::duration<double, std::milli>(Steady::now().time_since_epoch()).count(); }

// Where the pilot's speech ends in an utterance, in ms from its start: the end of the last 20 ms
// frame the listener counts as speech.
double SpeechEndMs(const std::vector<std::int16_t>& samples) {
    constexpr std::size_t kFrame = kRate / 50;
    std::vector<double> energy;
    for (std::size_t at = 0; at + kFrame <= samples.size(); at += kFrame) {
        double sum = 0;
        for (std::size_t i = at; i < at + kFrame; ++i) sum += double(samples[i]) * samples[i];
        energy.push_back(sum / kFrame);
    }
    const double loudest = energy.empty() ? 0 : *std::max_element(energy.begin(), energy.end());
    double end = 0;
    for (std::size_t f = 0; f < energy.size(); ++f)
        if (energy[f] > 200.0 * 200.0 && energy[f] * 16 >= loudest) end = double(f + 1) * 20;
    return end;
}

// A microphone hearing one recording from the moment it opens, in real time, in SDL's blocks; then
// silence.
class RealTimeMicrophone final : public Microphone {
public:
    void Hear(std::vector<std::int16_t> samples) { utterance_ = std::move(samples); }
    double OpenedMs() const { return openedMs_; }

    void Open() override {
        openedMs_ = NowMs();
        delivered_ = 0;
    }
    std::size_t Read(std::span<std::int16_t> out) override {
        const auto captured = std::size_t((NowMs() - openedMs_) * kRate / 1000) / kCaptureBlock * kCaptureBlock;
        const std::size_t count = std::min(out.size(), captured - std::min(captured, delivered_));
        for (std::size_t i = 0; i < count; ++i, ++delivered_)
            out[i] = delivered_ < utterance_.size() ? utterance_[delivered_] : 0;
        return count;
    }
    void Close() override {}

private:
    std::vector<std::int16_t> utterance_;
    double openedMs_ = 0;
    std::size_t delivered_ = 0;
};

// The recogniser as the application makes it, with the time its Finish takes and how much it was fed.
class TimedRecogniser final : public SpeechRecogniser {
public:
    void Start() override {
        fed = 0;
        inner_.Start();
    }
    void Feed(std::span<const std::int16_t> samples) override {
        fed += samples.size();
        inner_.Feed(samples);
    }
    std::optional<std::string> Partial() override { return inner_.Partial(); }
    bool Ready() override { return inner_.Ready(); }
    Recognition Finish() override {
        const double start = NowMs();
        Recognition recognition = inner_.Finish();
        finishMs = NowMs() - start;
        return recognition;
    }
    double finishMs = 0;
    std::size_t fed = 0;

private:
    LazyRecogniser inner_{[] { return std::unique_ptr<SpeechRecogniser>(std::make_unique<SphinxRecogniser>()); }};
};

// What the listener made of each press, and when.
class HeardEvents final : public EventSink {
public:
    void Event(std::string_view kind, std::string_view detail) override {
        if (kind != "heard") return;
        last = std::string(detail);
        atMs = NowMs();
    }
    std::string last;
    double atMs = 0;
};

// The window's timers: Timer1 every 100 ms of the steady clock, and ListenTimer at its interval
// while it is enabled, until done says so or seconds have passed.
class Ticker {
public:
    explicit Ticker(TForm1& form) : form_(form), next_(Steady::now() + std::chrono::milliseconds(kTickMs)) {}
    void RunFor(double seconds, const std::function<bool()>& done = {}) {
        const auto end = Steady::now() + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(seconds));
        while (Steady::now() < end && !(done && done())) {
            const TTimer& listen = form_.controls.ListenTimer;
            if (listen.Enabled && nextListen_ < next_) {
                nextListen_ = Wake(nextListen_) + std::chrono::milliseconds(listen.Interval);
                listen.OnTimer();
                continue;
            }
            next_ = Wake(next_) + std::chrono::milliseconds(kTickMs);
            nextListen_ = Steady::now() + std::chrono::milliseconds(listen.Interval);
            form_.controls.Timer1.OnTimer();
        }
    }
    // The longest a tick started after its time since the last call: the machine's own delays.
    double TakeLatestMs() { return std::exchange(latestMs_, 0.0); }

private:
    // Sleeps until the timer's moment, or not at all when it is past (a late one is not made up);
    // keeps how late it woke. Returns when it woke.
    Steady::time_point Wake(Steady::time_point due) {
        std::this_thread::sleep_until(due);
        const Steady::time_point now = Steady::now();
        latestMs_ = std::max(latestMs_, std::chrono::duration<double, std::milli>(now - due).count());
        return std::max(now, due);
    }

    TForm1& form_;
    Steady::time_point next_;
    Steady::time_point nextListen_;
    double latestMs_ = 0;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5))];
}

struct Spoken {
    std::string voice;
    std::string words;
    std::vector<std::int16_t> samples;
};

std::vector<Spoken> SpeakCommands(const fs::path& folder) {
    std::vector<Spoken> spoken;
    for (const char* voice : kVoices) {
        for (const char* words : kCommands) {
            fs::path wav = folder / std::to_string(spoken.size());
            wav += ".wav";
            const std::string command = std::string(CREWCALL_SAY) + " '" + voice + "' '" + words + "' '" + wav.string() + "'";
            if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot speak " + std::string(words));
            spoken.push_back({voice, words, ReadSpeechFile(wav.string())});
        }
    }
    return spoken;
}

// The listener's rule with the quiet after a whole command that ends the press (the settings'
// CommandQuiet): 0.2 s, or the seconds CREWCALL_COMMAND_QUIET names (0: the long quiet ends every
// press, as out of the box).
AcceptRule LatencyRule() {
    AcceptRule rule;
    const char* quiet = std::getenv("CREWCALL_COMMAND_QUIET");
    rule.commandQuietS = quiet && *quiet ? std::atof(quiet) : 0.2;
    return rule;
}

void BM_VoiceLatency(benchmark::State& state) {
    const std::string sounds = SoundFolder();
    if (!fs::exists(fs::path(sounds) / "Voice" / "rb_gear_down.wav")) {
        state.SkipWithError(("no voice pack with the read-backs in " + sounds + "; run make build first").c_str());
        return;
    }
    char work[] = "/tmp/crewcall-voice-latency-XXXXXX";
    if (!::mkdtemp(work)) throw std::runtime_error("mkdtemp failed");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string settings = std::string(work) + "/crewcall.INI";
    fs::copy_file(kSettings, settings);
    const std::vector<Spoken> utterances = SpeakCommands(work);

    for (auto _ : state) {
        SystemClock clock;
        FsuipcModule module;
        SetField(module, "OnGround", 0);
        SetField(module, "Altitude", 10058);  // cruise at FL330, in metres
        SetField(module, "ParkingBrake", 0);
        InprocIpcHost host(module, clock);
        IpcUseHost(host);
        SdlAudioDevice speakers(sounds);
        if (!speakers.Available()) {
            state.SkipWithError(speakers.Problem().c_str());
            break;
        }
        FirstSound::Watch();
        RealTimeMicrophone microphone;
        TimedRecogniser recogniser;
        Listener listener(microphone, recogniser, LatencyRule());
        PrintedReports reports;
        PosixFiles files(sounds);
        HeardEvents heard;
        std::vector<double> total, ended, heardAt, finish;
        std::string firstPress = "not read back";
        int notUnderstood = 0;
        {
            TForm1 form(FormServices{speakers, clock, reports, files, heard, 1u, settings, &listener});
            form.FormCreate();
            form.controls.Button1.UserClick();
            Ticker ticker(form);
            ticker.RunFor(5);  // the link comes up; what the crew says at first is over

            std::printf("buffer of the sound device: %.1f ms\n", speakers.BufferMs());
            std::printf("%-10s %-20s %-20s %14s %9s %9s %9s %8s\n", "voice", "said", "heard", "to_readback_ms",
                        "ended_ms", "heard_ms", "finish_ms", "late_ms");
            for (std::size_t i = 0; i < utterances.size(); ++i) {
                const Spoken& said = utterances[i];
                ticker.RunFor(10, [&] { return !form.channels.CrewBusy(); });
                ticker.RunFor(0.5);
                microphone.Hear(said.samples);
                heard.last.clear();
                FirstSound::Arm();
                ticker.TakeLatestMs();
                form.TalkClick();
                const double speechEnd = microphone.OpenedMs() + SpeechEndMs(said.samples);
                ticker.RunFor(10, [&] { return FirstSound::MomentNs() != 0 || (!listener.Listening() && heard.last == "nothing"); });
                ticker.RunFor(0.3, [] { return FirstSound::MomentNs() != 0; });  // the mixer's next buffer
                FirstSound::Disarm();
                const double late = ticker.TakeLatestMs();
                const double first = double(FirstSound::MomentNs()) / 1e6;
                const double endedMs = microphone.OpenedMs() + double(recogniser.fed) * 1000 / kRate - speechEnd;
                if (first == 0) {
                    ++notUnderstood;
                    std::printf("%-10s %-20s %-20s %14s %9.1f %9s %9.1f %8.1f\n", said.voice.c_str(), said.words.c_str(),
                                heard.last.c_str(), "-", endedMs, "-", recogniser.finishMs, late);
                    continue;
                }
                std::printf("%-10s %-20s %-20s %14.1f %9.1f %9.1f %9.1f %8.1f%s\n", said.voice.c_str(), said.words.c_str(),
                            heard.last.c_str(), first - speechEnd, endedMs, heard.atMs - speechEnd, recogniser.finishMs,
                            late, i == 0 ? "  (first press: the model loads)" : "");
                // The first press also waits for the model to load: told apart.
                if (i == 0) {
                    firstPress = std::to_string(int(first - speechEnd)) + " ms";
                    continue;
                }
                total.push_back(first - speechEnd);
                ended.push_back(endedMs);
                heardAt.push_back(heard.atMs - speechEnd);
                finish.push_back(recogniser.finishMs);
            }
            form.FormClose(true);
        }
        FirstSound::Unwatch();
        IpcClose();

        std::printf("\nover %zu read-backs after the first press (%d not understood), steady clock, from the end of the "
                    "pilot's speech:\n",
                    total.size(), notUnderstood);
        std::printf("%-16s %8s %8s %8s\n", "", "median", "p95", "max");
        const auto row = [](const char* name, const std::vector<double>& values) {
            std::printf("%-16s %8.1f %8.1f %8.1f\n", name, Percentile(values, 0.5), Percentile(values, 0.95),
                        values.empty() ? -1.0 : *std::max_element(values.begin(), values.end()));
        };
        row("to_readback_ms", total);
        row("ended_ms", ended);
        row("heard_ms", heardAt);
        row("finish_ms", finish);
        std::printf("first press after start, to the read-back: %s\n", firstPress.c_str());
        std::printf("goal: to_readback_ms at most %.0f ms\n", kGoalMs);
        state.counters["to_readback_median_ms"] = Percentile(total, 0.5);
        state.counters["to_readback_p95_ms"] = Percentile(total, 0.95);
        state.counters["to_readback_max_ms"] = total.empty() ? -1 : *std::max_element(total.begin(), total.end());
        state.counters["goal_ms"] = kGoalMs;
        state.counters["read_backs"] = double(total.size());
    }
    fs::remove_all(work);
}
BENCHMARK(BM_VoiceLatency)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

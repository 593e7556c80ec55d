// How soon the things the tests only wait for do happen, each printed against its target (the
// tests bound them far above, so that a busy machine fails none of them):
//   - crewcall ending on SIGTERM as a close of its window does, its settings saved (target 1 s);
//   - the link's longest stretch without answering the window while it waits for a module that
//     never replies (target 100 ms: the window must keep painting);
//   - a paused sound going on after its resume: the rest of the file plays in its own length
//     (target: what was left plus two mixer buffers);
//   - crewcall-sim ending on SIGTERM beside a client that never reads (target 1 s).
// The programs are the ones built beside this benchmark.

#include "link/IpcClient.h"
#include "platform/posix/PosixIpcHost.h"
#include "platform/posix/PosixModuleServer.h"
#include "platform/posix/PosixWire.h"
#include "platform/posix/SdlAudioDevice.h"
#include "platform/posix/UniqueFd.h"
#include "platform/virtual/VirtualClock.h"
#include "apps/ChildProcess.h"
#include "sim/FsuipcModule.h"
#include "support/MixerTally.h"
#include "support/Wav.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace crewcall;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr double kProgramEndTargetMs = 1000;
constexpr double kWaitHookGapTargetMs = 100;
constexpr auto kGiveUp = 60s;  // a program that has not ended by then has hung

double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

fs::path Built(const std::string& program) { return fs::path(CREWCALL_BINARY_DIR) / "apps" / program; }

bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds poll = 2ms) {
    const auto deadline = Clock::now() + kGiveUp;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(poll);
    }
    return true;
}

// A fresh folder as XDG_RUNTIME_DIR, so the modules started here are this run's own.
class RuntimeFolder {
public:
    RuntimeFolder() {
        char pattern[] = "/tmp/crewcall-bench-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        ::setenv("XDG_RUNTIME_DIR", pattern, 1);
    }
    ~RuntimeFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void Report(benchmark::State& state, const std::string& name, std::vector<double> samples, double target) {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    state.counters[name + "_median_ms"] = samples[samples.size() / 2];
    state.counters[name + "_worst_ms"] = samples.back();
    state.counters[name + "_target_ms"] = target;
}

// crewcall with the built-in flight, from a folder of its own with its sounds, signalled once its
// window runs; until it has ended, its settings saved.
void BM_SignalToExit(benchmark::State& state) {
    const RuntimeFolder runtime;
    std::vector<double> took;
    for (auto _ : state) {
        const TempSoundFolder home({{"Connected.wav", 100}, {"Disconnected.wav", 100}, {"CD_Music_0.wav", 100}});
        fs::copy_file(Built("crewcall"), home.Path() / "crewcall");
        ChildProcess crewcall(home.Path() / "crewcall",
                              {{"--builtin-flight", "--seed", "1"},
                               {"QT_QPA_PLATFORM=offscreen", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"},
                               home.Path()});
        if (!crewcall.WaitForSignalWatch(kGiveUp)) {
            state.SkipWithError("crewcall did not start its window");
            break;
        }
        crewcall.Signal(SIGTERM);
        const auto sent = Clock::now();
        const std::optional<int> status = crewcall.WaitForExit(kGiveUp);
        took.push_back(MsSince(sent));
        if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0 || !fs::exists(home.Path() / "crewcall.INI")) {
            state.SkipWithError("crewcall did not end as a close does");
            break;
        }
    }
    Report(state, "signal_to_exit", took, kProgramEndTargetMs);
}
BENCHMARK(BM_SignalToExit)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window's wait hook through whole time-outs of a send to a module that never replies.
void BM_LinkWaitHookGap(benchmark::State& state) {
    const RuntimeFolder runtime;
    FsuipcModule module;
    PosixModuleServer server(module);
    server.WithModule([](FsuipcModule& m) {
        m.SetMode(ModuleMode::Silent, 0);
        return 0;
    });
    VirtualClock clock;
    PosixIpcHost host(clock);
    const IpcHost::Handle window = host.FindWindowEx("UIPCMAIN");
    if (window == 0) {
        state.SkipWithError("the module's window was not found");
        return;
    }
    const std::uint32_t message = host.RegisterWindowMessage(kIpcMessageName);
    std::vector<double> gaps;
    for (auto _ : state) {
        std::vector<Clock::time_point> calls{Clock::now()};
        host.SetWaitHook([&] { calls.push_back(Clock::now()); });
        std::uintptr_t reply = 0;
        host.SendMessageTimeout(window, message, 0, 0, 500, reply);
        calls.push_back(Clock::now());
        host.SetWaitHook({});
        auto longest = Clock::duration::zero();
        for (std::size_t i = 1; i < calls.size(); ++i) longest = std::max(longest, calls[i] - calls[i - 1]);
        gaps.push_back(std::chrono::duration<double, std::milli>(longest).count());
    }
    Report(state, "wait_hook_gap", gaps, kWaitHookGapTargetMs);
}
BENCHMARK(BM_LinkWaitHookGap)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 600 ms sound paused a quarter in and resumed: from the resume to its end, against what was
// left. The mixer runs on SDL's dummy output, which takes its sound in real time.
void BM_AudioResume(benchmark::State& state) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const TempSoundFolder sounds({{"Music.wav", 600}});
    SdlAudioDevice device(sounds.Path().string());
    if (!device.Available()) {
        state.SkipWithError(device.Problem().c_str());
        return;
    }
    const std::int64_t whole = MixerTally::BytesOf(600ms);
    const double bytesPerMs = double(whole) / 600.0;
    std::vector<double> late;
    for (auto _ : state) {
        MixerTally tally;
        const auto music = device.OpenFile("Music.wav");
        music->Play(false);
        if (!tally.FollowPlayingChannel() || !Eventually([&] { return tally.Taken() >= whole / 4; })) {
            state.SkipWithError("the sound did not play");
            break;
        }
        music->Pause();
        const std::int64_t mixedAtPause = tally.Mixed();
        Eventually([&] { return tally.Mixed() > mixedAtPause + whole / 4; });
        // What is left, from where the mixer stopped taking the file (the count may lack the
        // first buffer, so this is at most a buffer too long).
        const double leftMs = double(whole - tally.Taken()) / bytesPerMs;
        const auto resumed = Clock::now();
        music->Resume();
        Eventually([&] { return music->Mode() != MciMode::Playing; }, 1ms);
        late.push_back(MsSince(resumed) - leftMs);
    }
    // The rest's own length is not counted: what is shown is how much later than that it ended.
    Report(state, "resume_late", late, 2 * device.BufferMs());
}
BENCHMARK(BM_AudioResume)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// crewcall-sim serving, a client that sends without ever reading its replies, then SIGTERM: until
// the stand-in has ended.
void BM_StandInShutdown(benchmark::State& state) {
    const RuntimeFolder runtime;
    std::vector<double> took;
    for (auto _ : state) {
        ChildProcess sim(Built("crewcall-sim"), {{}});
        const std::string socket = (runtime.Path() / "crewcall" / "UIPCMAIN").string();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
        UniqueFd greedy(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        // Tried again until the stand-in listens.
        if (!Eventually([&] { return ::connect(greedy.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0; })) {
            state.SkipWithError("crewcall-sim did not serve");
            break;
        }
        const WireRequest request{};
        for (int i = 0; i < 20000; ++i)
            if (::send(greedy.Get(), &request, sizeof request, MSG_NOSIGNAL) < 0 && errno != EAGAIN) break;
        sim.Signal(SIGTERM);
        const auto sent = Clock::now();
        const std::optional<int> status = sim.Finish(kGiveUp);
        took.push_back(MsSince(sent));
        if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
            state.SkipWithError("crewcall-sim did not end on SIGTERM");
            break;
        }
    }
    Report(state, "stand_in_shutdown", took, kProgramEndTargetMs);
}
BENCHMARK(BM_StandInShutdown)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// The companion's live cost: its tick loop runs in real time against the simulator stand-in in
// another process, with the window on Qt's offscreen platform and the sound on SDL's dummy driver
// (which takes the mixed samples at the pace of a real device). Measured in the companion's
// process:
//   - its share of one core over a quiet stretch of cruise (target at most 0.2 %);
//   - its peak resident memory, the longest announcement included (target at most 60 MB);
//   - the time from the gear moving in the stand-in to the first sample of the callout handed to
//     the audio device (target at most one tick plus one audio buffer).
// Beside them it measures the machine's floor under the CPU share: the same wake-ups (a tick with
// an exchange with another process, a wake each audio buffer) with no work in them.
//
// The companion is measured as the application runs it: with the microphone and the speech
// recogniser of the spoken commands ready but not listening (no talk key pressed), as it is nearly
// always. CREWCALL_LISTENER=0 measures it without them.
//
// Run from the source tree: the sounds are taken from build/voicepack (or the folder named by
// CREWCALL_SOUNDS), the settings from data/settings/demo.INI. CREWCALL_CRUISE_S sets the length
// of the measured cruise (default 20 s).

#include "link/FlightFields.h"
#include "link/IpcClient.h"
#include "platform/posix/PosixFiles.h"
#include "platform/posix/PosixIpcHost.h"
#include "platform/posix/PosixModuleServer.h"
#include "platform/posix/SdlAudioDevice.h"
#include "platform/posix/SdlMicrophone.h"
#include "platform/posix/SystemClock.h"
#include "platform/qt/MainWindow.h"
#include "platform/sphinx/SphinxOnFirstUse.h"
#include "platform/sphinx/SphinxRecogniser.h"
#include "ports/EventSink.h"
#include "ports/Reports.h"
#include "sim/FsuipcModule.h"
#include "support/LiveSound.h"
#include "ui/Form1.h"
#include "voice/Listener.h"

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace crewcall;
using namespace crewcall::bench;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr const char* kSettings = "data/settings/demo.INI";
constexpr double kCpuTargetPercent = 0.2;
constexpr double kMemoryTargetMb = 60;
constexpr double kTickMs = 100;
constexpr int kLatencyRounds = 5;
// Ticks of the wake pattern that shows the machine's floor.
constexpr int kFloorTicks = 200;
// Gear positions: fully down and fully up.
constexpr std::int64_t kGearDown = 16383;
constexpr std::int64_t kGearUp = 0;

bool WithListener() {
    const char* listener = std::getenv("CREWCALL_LISTENER");
    return !listener || std::string(listener) != "0";
}

double CruiseSeconds() {
    const char* seconds = std::getenv("CREWCALL_CRUISE_S");
    return seconds ? std::atof(seconds) : 20.0;
}

std::int64_t NowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

// The stand-in as a process of its own: an aircraft in cruise, served over the POSIX transport.
// It answers on the command pipe: 'd' and 'u' move the gear down or up and reply with the moment
// (steady clock, ns) it moved; 'q' ends it.
[[noreturn]] void StandIn(int commands, int replies) {
    FsuipcModule module;
    PosixModuleServer server(module);
    server.WithModule([](FsuipcModule& m) {
        SetField(m, "OnGround", 0);
        SetField(m, "Altitude", 10058);  // FL330 in metres
        SetField(m, "GearLever", kGearUp);
        SetField(m, "GearPosition", kGearUp);
        SetField(m, "ParkingBrake", 0);
        return 0;
    });
    std::int64_t ready = NowNs();
    if (::write(replies, &ready, sizeof ready) != sizeof ready) std::_Exit(1);
    for (char command = 0; ::read(commands, &command, 1) == 1 && command != 'q';) {
        const std::int64_t gear = command == 'd' ? kGearDown : kGearUp;
        std::int64_t moved = 0;
        server.WithModule([&](FsuipcModule& m) {
            SetField(m, "GearLever", gear);
            SetField(m, "GearPosition", gear);
            moved = NowNs();
            return 0;
        });
        if (::write(replies, &moved, sizeof moved) != sizeof moved) break;
    }
    std::_Exit(0);
}

// A child process spoken to over two pipes: it reads commands on one and writes replies on the
// other. Its body ends it with _exit.
class PipedChild {
public:
    explicit PipedChild(void (*body)(int commands, int replies)) {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            ::close(toChild[1]);  // so that the parent's close ends the child's reading
            ::close(fromChild[0]);
            body(toChild[0], fromChild[1]);
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        commands_ = toChild[1];
        replies_ = fromChild[0];
    }
    ~PipedChild() {
        ::close(commands_);
        ::close(replies_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    PipedChild(const PipedChild&) = delete;
    PipedChild& operator=(const PipedChild&) = delete;

    pid_t Pid() const { return pid_; }
    int Commands() const { return commands_; }
    int Replies() const { return replies_; }

private:
    pid_t pid_ = -1;
    int commands_ = -1;
    int replies_ = -1;
};

class StandInProcess {
public:
    StandInProcess() { Reply(); }  // serving
    ~StandInProcess() {
        const char quit = 'q';
        if (::write(child_.Commands(), &quit, 1) != 1) ::kill(child_.Pid(), SIGTERM);
    }
    StandInProcess(const StandInProcess&) = delete;
    StandInProcess& operator=(const StandInProcess&) = delete;

    // Moves the gear; returns when it moved.
    std::int64_t MoveGear(char direction) {
        if (::write(child_.Commands(), &direction, 1) != 1) throw std::runtime_error("the stand-in is gone");
        return Reply();
    }

private:
    std::int64_t Reply() {
        std::int64_t moment = 0;
        if (::read(child_.Replies(), &moment, sizeof moment) != sizeof moment) throw std::runtime_error("the stand-in is gone");
        return moment;
    }

    PipedChild child_{&StandIn};
};

// CPU time of the process (RUSAGE_SELF) or of the calling thread (RUSAGE_THREAD).
double CpuSeconds(int who = RUSAGE_SELF) {
    rusage usage{};
    ::getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A thread's time on a core (ns) and the number of times it was given one, as the scheduler
// counts them. In cruise the window's thread wakes for its tick and for the module's reply, the
// mixer's thread for each buffer; the counts show those wake-ups and the times what each costs.
struct ThreadRuns {
    double runNs = 0;
    double runs = 0;
};

ThreadRuns RunsOf(const fs::path& task) {
    std::ifstream schedstat(task / "schedstat");
    ThreadRuns runs;
    double waited = 0;
    schedstat >> runs.runNs >> waited >> runs.runs;
    return runs;
}

// The task folder of the mixer's thread (SDL names its audio threads "SDLAudio..."), if any.
fs::path MixerTask() {
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind("SDLAudio", 0) == 0) return task.path();
    }
    return {};
}

void CountWakeUps(benchmark::State& state, const std::string& thread, ThreadRuns before, ThreadRuns after, double wall) {
    const double wakeUps = after.runs - before.runs;
    state.counters[thread + "_wakeups_per_s"] = wakeUps / wall;
    if (wakeUps > 0) state.counters[thread + "_us_per_wakeup"] = (after.runNs - before.runNs) / wakeUps / 1e3;
}

// Answers each byte it reads with the same byte: the other end of the floor's exchange. Only
// async-signal-safe calls, as the parent has threads.
void Echo(int requests, int replies) {
    char byte = 0;
    while (::read(requests, &byte, 1) == 1 && ::write(replies, &byte, 1) == 1) {
    }
}

// One request and its reply, waited for as the link waits for the module.
void Exchange(const PipedChild& echo) {
    const char byte = 'p';
    if (::write(echo.Commands(), &byte, 1) != 1) throw std::runtime_error("the echo process is gone");
    pollfd wait{echo.Replies(), POLLIN, 0};
    char reply = 0;
    if (::poll(&wait, 1, 20) != 1 || ::read(echo.Replies(), &reply, 1) != 1) throw std::runtime_error("no echo");
}

// The companion's pattern of wake-ups with no work in them: one thread waking each tick for a
// one-byte exchange with another process, one waking each audio buffer. Measured together, their
// share of a core is the floor the companion's own work sits on.
struct WakeFloor {
    double tickPercent = 0;
    double bufferPercent = 0;
};

WakeFloor WakePatternFloor(double bufferMs, int ticks) {
    const PipedChild echo(&Echo);
    WakeFloor floor;
    std::thread tick([&] {
        const ThreadRuns before = RunsOf("/proc/thread-self");
        for (int i = 0; i < ticks; ++i) {
            ::poll(nullptr, 0, int(kTickMs));
            Exchange(echo);
        }
        floor.tickPercent = 100.0 * (RunsOf("/proc/thread-self").runNs - before.runNs) / (ticks * kTickMs * 1e6);
    });
    std::thread buffer([&] {
        const int buffers = int(ticks * kTickMs / bufferMs);
        const timespec period{0, long(bufferMs * 1e6)};
        const ThreadRuns before = RunsOf("/proc/thread-self");
        for (int i = 0; i < buffers; ++i) ::nanosleep(&period, nullptr);
        floor.bufferPercent = 100.0 * (RunsOf("/proc/thread-self").runNs - before.runNs) / (buffers * bufferMs * 1e6);
    });
    tick.join();
    buffer.join();
    return floor;
}

double PeakRssMb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

double RssMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// Runs the window's event loop in real time, for a while or until done says so (asked every
// millisecond), as the application's own loop would run it.
void RunFor(double seconds, const std::function<bool()>& done = {}) {
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    QTimer poll;
    if (done) {
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done()) loop.quit();
        });
        poll.start(1);
    }
    loop.exec();
}

void BM_LiveCost(benchmark::State& state) {
    const std::string sounds = SoundFolder();
    if (!fs::exists(fs::path(sounds) / "PA" / "PA_SafetyMessage.wav")) {
        state.SkipWithError(("no voice pack in " + sounds + "; run make build first").c_str());
        return;
    }
    char runtime[] = "/tmp/crewcall-bench-XXXXXX";
    if (!::mkdtemp(runtime)) throw std::runtime_error("mkdtemp failed");
    ::setenv("XDG_RUNTIME_DIR", runtime, 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string settings = std::string(runtime) + "/crewcall.INI";
    fs::copy_file(kSettings, settings);

    // The stand-in is started before this process has any thread of its own.
    StandInProcess standIn;
    static int argc = 1;
    static char name[] = "LiveCostBench";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);

    for (auto _ : state) {
        SystemClock clock;
        PosixIpcHost host(clock);
        IpcUseHost(host);
        SdlAudioDevice speakers(sounds);
        if (!speakers.Available()) {
            state.SkipWithError(speakers.Problem().c_str());
            break;
        }
        FirstSound::Watch();
        PrintedReports reports;
        PosixFiles files(sounds);
        NullEventSink events;
        SdlMicrophone microphone;
        std::unique_ptr<LazyRecogniser> recogniser;
        std::unique_ptr<Listener> listener;
        if (WithListener()) {
            // As the application makes it: its model loaded at the first press of the talk key.
            std::string noSpeechModel;
            recogniser = SphinxOnFirstUse(SphinxRecogniser::DefaultModelFolder(), noSpeechModel);
            if (!recogniser) {
                state.SkipWithError(noSpeechModel.c_str());
                break;
            }
            listener = std::make_unique<Listener>(microphone, *recogniser, AcceptRule{});
        }
        state.counters["listener"] = listener ? 1 : 0;
        std::vector<double> latencies;
        double cpuPercent = 0;
        {
            TForm1 form(FormServices{speakers, clock, reports, files, events, 1u, settings, listener.get()});
            MainWindow window(form);
            window.Create();
            window.show();
            window.findChild<QPushButton*>("Button1")->click();
            RunFor(5);  // the link comes up; the gear-up callouts of the first ticks end

            const double cpuBefore = CpuSeconds();
            const double windowBefore = CpuSeconds(RUSAGE_THREAD);
            const fs::path mixer = MixerTask();
            const ThreadRuns windowRunsBefore = RunsOf("/proc/thread-self");
            const ThreadRuns mixerRunsBefore = mixer.empty() ? ThreadRuns{} : RunsOf(mixer);
            const auto wallBefore = Clock::now();
            RunFor(CruiseSeconds());
            const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
            cpuPercent = 100.0 * (CpuSeconds() - cpuBefore) / wall;
            // The window's thread runs the ticks; the rest is the mixer's thread and the system's.
            state.counters["cpu_window_thread_pct"] = 100.0 * (CpuSeconds(RUSAGE_THREAD) - windowBefore) / wall;
            CountWakeUps(state, "window", windowRunsBefore, RunsOf("/proc/thread-self"), wall);
            if (!mixer.empty()) CountWakeUps(state, "mixer", mixerRunsBefore, RunsOf(mixer), wall);

            // Measured beside the latency rounds, which measure no CPU time.
            WakeFloor wakeFloor;
            std::thread floorThread([&] { wakeFloor = WakePatternFloor(speakers.BufferMs(), kFloorTicks); });
            for (int round = 0; round < kLatencyRounds; ++round) {
                FirstSound::Arm();
                const std::int64_t moved = standIn.MoveGear('d');
                RunFor(2, [] { return FirstSound::MomentNs() != 0; });
                if (FirstSound::MomentNs() != 0) latencies.push_back(double(FirstSound::MomentNs() - moved) / 1e6);
                FirstSound::Disarm();
                RunFor(2);
                standIn.MoveGear('u');
                RunFor(3);
            }
            floorThread.join();
            state.counters["floor_tick_exchange_pct"] = wakeFloor.tickPercent;
            state.counters["floor_buffer_wake_pct"] = wakeFloor.bufferPercent;
            state.counters["floor_pct"] = wakeFloor.tickPercent + wakeFloor.bufferPercent;
            // The longest announcement, decoded as a play of it would be.
            form.channels.PlayCabin("PA\\PA_SafetyMessage.wav", false);
            RunFor(1);
            state.counters["rss_MB"] = RssMb();
            // The close lets the cabin finish; the announcement has done its part here.
            form.channels.MediaPlayerOne.Stop();
            window.close();
        }
        FirstSound::Unwatch();
        IpcClose();

        const double worst = latencies.empty() ? -1 : *std::max_element(latencies.begin(), latencies.end());
        state.counters["cpu_pct"] = cpuPercent;
        state.counters["cpu_target_pct"] = kCpuTargetPercent;
        state.counters["peak_rss_MB"] = PeakRssMb();
        state.counters["rss_target_MB"] = kMemoryTargetMb;
        state.counters["latency_worst_ms"] = worst;
        state.counters["latency_target_ms"] = kTickMs + speakers.BufferMs();
        if (latencies.size() < std::size_t(kLatencyRounds)) state.SkipWithError("a gear callout was not heard");
    }
    fs::remove_all(runtime);
}
BENCHMARK(BM_LiveCost)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

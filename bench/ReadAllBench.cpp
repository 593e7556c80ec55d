// One full ReadAll exchange over the POSIX host, against a module served on a thread of this
// process, compared with a bare Unix-socket round trip that carries the same number of bytes.
// The target is at most twice the bare round trip.

#include "link/Fsuipc_fs.h"
#include "link/IpcClient.h"
#include "platform/posix/PosixIpcHost.h"
#include "platform/posix/PosixModuleServer.h"
#include "platform/posix/SystemClock.h"
#include "platform/posix/UniqueFd.h"
#include "sim/FsuipcModule.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/socket.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace crewcall;

// The request area of one ReadAll: every flight field and six key bytes, each with its read
// header, and the terminator.
std::size_t ReadAllAreaBytes() {
    std::size_t bytes = 4;
    for (const auto& field : FlightFieldTable()) bytes += kIpcReadHeader + field.bytes;
    return bytes + 6 * (kIpcReadHeader + 1);
}

// The benchmark's own runtime folder, so that it never meets a crewcall-sim the user runs.
class BenchRuntime {
public:
    BenchRuntime() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crewcall-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        ::setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    ~BenchRuntime() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::string path_;
};

void BM_ReadAllOverPosix(benchmark::State& state) {
    BenchRuntime runtime;
    FsuipcModule module;
    PosixModuleServer server(module);
    SystemClock clock;
    PosixIpcHost host(clock);
    IpcUseHost(host);
    TFsuipc link([](const std::string& text) { std::fprintf(stderr, "box: %s\n", text.c_str()); });
    link.Connect();
    if (link.Connected()) link.RegisterKeys();
    if (!link.Connected() || !link.KeysRegistered()) {
        state.SkipWithError("cannot connect to the module");
        return;
    }
    for (auto _ : state) {
        if (!link.ReadAll()) {
            state.SkipWithError("ReadAll failed");
            break;
        }
    }
    link.Disconnect();
}

void BM_BareSocketRoundTrip(benchmark::State& state) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) {
        state.SkipWithError("socketpair failed");
        return;
    }
    UniqueFd near(pair[0]);
    UniqueFd far(pair[1]);
    std::thread echo([fd = far.Get()] {
        std::vector<char> buffer(0x8000);
        for (;;) {
            const ssize_t got = ::recv(fd, buffer.data(), buffer.size(), 0);
            if (got <= 0 || ::send(fd, buffer.data(), std::size_t(got), MSG_NOSIGNAL) != got) return;
        }
    });
    std::vector<char> payload(ReadAllAreaBytes(), 1);
    std::vector<char> answer(payload.size());
    for (auto _ : state) {
        ::send(near.Get(), payload.data(), payload.size(), MSG_NOSIGNAL);
        benchmark::DoNotOptimize(::recv(near.Get(), answer.data(), answer.size(), 0));
    }
    ::shutdown(near.Get(), SHUT_RDWR);
    echo.join();
}

BENCHMARK(BM_ReadAllOverPosix)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSocketRoundTrip)->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                microseconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    double Of(const std::string& name) const {
        const auto it = microseconds_.find(name);
        return it == microseconds_.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> microseconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double readAll = reporter.Of("BM_ReadAllOverPosix");
    const double bare = reporter.Of("BM_BareSocketRoundTrip");
    if (readAll > 0 && bare > 0)
        std::printf("ReadAll / bare round trip of %zu bytes: %.2f (target at most 2.00)\n", ReadAllAreaBytes(),
                    readAll / bare);
    return 0;
}

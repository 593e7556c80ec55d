// crewcall-sim: the simulator stand-in as a process of its own, serving the IPC protocol in real
// time over the POSIX host, flying the built-in flight or fed by a recorded flight-data trace.

#include "SimOptions.h"
#include "StandInFlight.h"

#include "platform/posix/PosixModuleServer.h"

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr long kStepNs = 10'000'000;  // how often the flight moves on

using crewcall::sim::Options;

int Serve(const Options& options) {
    // SIGINT and SIGTERM are taken by the main loop only, never by the server's thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    crewcall::sim::StandInFlight flight(options);

    crewcall::PosixModuleServer server(flight.Module());
    std::printf("crewcall-sim: serving %s at %s (simulator version %u)\n", options.windowClass.c_str(),
                server.SocketPath().c_str(), unsigned(options.simulatorVersion));
    std::fflush(stdout);

    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const timespec step{0, kStepNs};
        if (sigtimedwait(&stopSignals, nullptr, &step) > 0) break;
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (options.forSeconds && elapsed.count() >= *options.forSeconds) break;
        const auto ms = std::int64_t(elapsed.count() * 1000);
        // The flight moves on under the server's lock, so every exchange sees one instant of it.
        server.WithModule([&](crewcall::FsuipcModule&) { flight.Advance(ms); });
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return crewcall::sim::RunWithOptions(argc, argv, &Serve); }

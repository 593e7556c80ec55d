// crewcall-sim: the simulator stand-in as a process of its own, serving the IPC protocol in real
// time over the POSIX host, flying the built-in flight, fed by a recorded flight-data trace or
// bridging FlightGear's stream.

#include "SimOptions.h"
#include "StandInFlight.h"

#include "platform/posix/PosixModuleServer.h"
#include "platform/posix/UdpReceiver.h"
#include "sim/flightgear/FlightGearBridge.h"

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

constexpr long kStepNs = 10'000'000;  // how often the flight moves on

using crewcall::sim::Options;

// What the user is told about FlightGear's stream: when it first arrives, and a sample that cannot
// be read when the complaint changes, not ten times a second.
struct StreamNews {
    bool received = false;
    std::string lastComplaint;
};

// One datagram of FlightGear's stream into the module.
void FeedFlightGear(const std::string& datagram, std::int64_t ms, crewcall::FlightGearBridge& bridge,
                    crewcall::PosixModuleServer& server, StreamNews& news) {
    try {
        const crewcall::FlightGearSample sample = crewcall::ParseFlightGearLine(datagram);
        server.WithModule([&](crewcall::FsuipcModule&) { bridge.Apply(sample, ms); });
        if (!news.received) {
            std::printf("crewcall-sim: FlightGear's stream is coming in\n");
            std::fflush(stdout);
        }
        news = {true, {}};
    } catch (const std::invalid_argument& error) {
        if (news.lastComplaint != error.what()) std::fprintf(stderr, "crewcall-sim: FlightGear sample refused: %s\n", error.what());
        news.lastComplaint = error.what();
    }
}

// The option only this edition has: FlightGear runs beside it on Linux.
void FlightGearOption(crewcall::CommandLine& command, Options& options) {
    command.Value("--flightgear", "PORT", "serve FlightGear's crewcall stream received on UDP 127.0.0.1:PORT",
                  [&options](const std::string& v) {
                      const auto port = crewcall::WholeNumber("--flightgear", v, 65535);
                      if (port == 0) throw crewcall::UsageError("--flightgear: '" + v + "' is not a UDP port (1 to 65535)");
                      options.flightGearPort = std::uint16_t(port);
                  });
}

int Serve(const Options& options) {
    // SIGINT and SIGTERM are taken by the main loop only, never by the server's thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    crewcall::sim::StandInFlight flight(options);
    std::unique_ptr<crewcall::FlightGearBridge> bridge;
    std::unique_ptr<crewcall::UdpReceiver> stream;
    if (options.flightGearPort) {
        bridge = std::make_unique<crewcall::FlightGearBridge>(flight.Module());
        stream = std::make_unique<crewcall::UdpReceiver>(*options.flightGearPort);
    }

    crewcall::PosixModuleServer server(flight.Module());
    std::printf("crewcall-sim: serving %s at %s (simulator version %u)\n", options.windowClass.c_str(),
                server.SocketPath().c_str(), unsigned(options.simulatorVersion));
    if (stream) std::printf("crewcall-sim: waiting for FlightGear's stream on UDP 127.0.0.1:%u\n", unsigned(stream->Port()));
    std::fflush(stdout);

    StreamNews news;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        // With FlightGear the wait is for its next datagram; otherwise one step of the flight.
        const auto datagram = stream ? stream->Receive(int(kStepNs / 1'000'000)) : std::nullopt;
        const timespec step{0, stream ? 0 : kStepNs};
        if (sigtimedwait(&stopSignals, nullptr, &step) > 0) break;
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (options.forSeconds && elapsed.count() >= *options.forSeconds) break;
        const auto ms = std::int64_t(elapsed.count() * 1000);
        // The flight moves on under the server's lock, so every exchange sees one instant of it.
        server.WithModule([&](crewcall::FsuipcModule&) { flight.Advance(ms); });
        if (datagram) FeedFlightGear(*datagram, ms, *bridge, server, news);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return crewcall::sim::RunWithOptions(argc, argv, &Serve, &FlightGearOption); }

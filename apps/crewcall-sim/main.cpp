// crewcall-sim: the simulator stand-in as a process of its own, serving the IPC protocol in real
// time over the POSIX host, flying the built-in flight, fed by a recorded flight-data trace or
// bridging FlightGear's stream.

#include "SimOptions.h"
#include "StandInFlight.h"

#include "common/FaultLines.h"
#include "platform/posix/PosixModuleServer.h"
#include "platform/posix/UdpReceiver.h"
#include "platform/posix/UdpSender.h"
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

// What the user is told about FlightGear's stream: when it first arrives, and samples that are
// refused at most once a second for each kind of fault, whoever sends them.
struct StreamNews {
    bool received = false;
    crewcall::FaultLines refusals;
};

// One datagram of FlightGear's stream into the module.
void FeedFlightGear(const std::string& datagram, std::int64_t ms, crewcall::FlightGearBridge& bridge,
                    StreamNews& news) {
    try {
        const crewcall::FlightGearSample sample = crewcall::ParseFlightGearLine(datagram);
        bridge.Apply(sample, ms);
        if (!news.received) {
            std::printf("crewcall-sim: FlightGear's stream is coming in\n");
            std::fflush(stdout);
        }
        news.received = true;
    } catch (const crewcall::FlightGearLineError& error) {
        if (const auto line = news.refusals.Take(std::to_string(int(error.Fault())), error.what(), ms))
            std::fprintf(stderr, "crewcall-sim: FlightGear sample refused: %s\n", line->c_str());
    }
}

// The option only this edition has: FlightGear runs beside it on Linux.
void FlightGearOption(crewcall::CommandLine& command, Options& options) {
    command.Value("--flightgear", "PORT",
                  "serve FlightGear's crewcall stream received on UDP 127.0.0.1:PORT, answering FlightGear on PORT+1",
                  [&options](const std::string& v) {
                      const auto port = crewcall::WholeNumber("--flightgear", v, 65534);
                      if (port == 0) throw crewcall::UsageError("--flightgear: '" + v + "' is not a UDP port (1 to 65534)");
                      options.flightGearPort = std::uint16_t(port);
                  });
}

// The module answers the companion only while FlightGear's stream is live: its server is up from
// the first sample until samples stop for two seconds, and up again when they come back, so that
// the companion sees the simulator come and go as FlightGear does.
class FlightGearServing {
public:
    FlightGearServing(crewcall::FsuipcModule& module, std::uint16_t inputPort)
        : module_(module), bridge_(module), input_(inputPort) {}

    // The module is shared with the server's thread while it serves.
    template <class F>
    decltype(auto) WithModule(F&& f) {
        if (server_) return server_->WithModule([&](crewcall::FsuipcModule&) { return f(); });
        return f();
    }

    void Feed(const std::string& datagram, std::int64_t ms, StreamNews& news) {
        const std::string input = WithModule([&] {
            FeedFlightGear(datagram, ms, bridge_, news);
            return bridge_.FlightGearInput(ms);
        });
        input_.Send(input);
        Follow(ms);
    }
    // Starts or stops serving as the stream is live at ms or not.
    void Follow(std::int64_t ms) {
        const bool live = WithModule([&] { return bridge_.Serving(ms); });
        if (live && !server_) {
            server_ = std::make_unique<crewcall::PosixModuleServer>(module_);
            std::printf("crewcall-sim: FlightGear's stream is live: serving %s at %s\n", module_.WindowClass().c_str(),
                        server_->SocketPath().c_str());
        } else if (!live && server_) {
            server_.reset();
            std::printf("crewcall-sim: FlightGear's stream has stopped: no simulator until it comes back\n");
        }
        std::fflush(stdout);
    }

private:
    crewcall::FsuipcModule& module_;
    crewcall::FlightGearBridge bridge_;
    std::unique_ptr<crewcall::PosixModuleServer> server_;
    crewcall::UdpSender input_;
};

int Serve(const Options& options) {
    // SIGINT and SIGTERM are taken by the main loop only, never by the server's thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    crewcall::sim::StandInFlight flight(options);
    std::unique_ptr<crewcall::UdpReceiver> stream;
    std::unique_ptr<FlightGearServing> flightGear;
    std::unique_ptr<crewcall::PosixModuleServer> server;
    if (options.flightGearPort) {
        stream = std::make_unique<crewcall::UdpReceiver>(*options.flightGearPort);
        // FlightGear hears back on the next port (its crewcall-in input).
        const auto inputPort = std::uint16_t(stream->Port() + 1);
        flightGear = std::make_unique<FlightGearServing>(flight.Module(), inputPort);
        std::printf("crewcall-sim: waiting for FlightGear's stream on UDP 127.0.0.1:%u, answering on %u\n",
                    unsigned(stream->Port()), unsigned(inputPort));
    } else {
        server = std::make_unique<crewcall::PosixModuleServer>(flight.Module());
        std::printf("crewcall-sim: serving %s at %s (simulator version %u)\n", options.windowClass.c_str(),
                    server->SocketPath().c_str(), unsigned(options.simulatorVersion));
    }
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
        if (flightGear) {
            if (datagram) flightGear->Feed(*datagram, ms, news);
            flightGear->Follow(ms);
            continue;
        }
        // The flight moves on under the server's lock, so every exchange sees one instant of it.
        server->WithModule([&](crewcall::FsuipcModule&) { flight.Advance(ms); });
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return crewcall::sim::RunWithOptions(argc, argv, &Serve, &FlightGearOption); }

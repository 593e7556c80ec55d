// crewcall-sim: the simulator stand-in as a process of its own, serving the IPC protocol in real
// time over the POSIX host, flying the built-in flight or fed by a recorded flight-data trace.

#include "cli/CommandLine.h"
#include "platform/posix/PosixModuleServer.h"
#include "platform/posix/UdpReceiver.h"
#include "sim/FlightGearBridge.h"
#include "sim/FlightModel.h"
#include "sim/FlightVariants.h"
#include "sim/FsuipcModule.h"
#include "sim/Trace.h"

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace {

constexpr long kStepNs = 10'000'000;  // how often the flight moves on

struct Options {
    std::string tracePath;
    std::uint16_t simulatorVersion = 7;
    std::string windowClass = "UIPCMAIN";
    std::optional<double> forSeconds;
    std::string variant = "default";
    std::optional<std::uint32_t> seed;
    std::optional<std::uint16_t> flightGearPort;
};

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

// Reads the options; the exit status when the program is to end at once.
std::optional<int> ReadOptions(int argc, char** argv, Options& options) {
    crewcall::CommandLine command(
        "crewcall-sim",
        "crewcall-sim [--trace FILE | --variant NAME] [--seed N] [--sim-version 6|7]\n"
        "                    [--class UIPCMAIN|FS98MAIN] [--for SECONDS] [--flightgear PORT]",
        "Serves the simulator's link in real time. Without --trace the built-in flight is flown; it\n"
        "waits at the gate until a companion has claimed its hot keys.");
    command.Value("--trace", "FILE", "the recorded flight to serve (CSV)",
                  [&](const std::string& v) { options.tracePath = crewcall::FileToRead("--trace", v); });
    bool variantGiven = false;
    command.Value("--variant", "NAME", "the built-in flight's variant: " + crewcall::FlightVariantNames(),
                  [&](const std::string& v) {
                      options.variant = crewcall::OneOf("--variant", v, crewcall::FlightVariantNames());
                      variantGiven = true;
                  });
    command.Value("--seed", "N", "the built-in flight's seed (random by default)",
                  [&](const std::string& v) { options.seed = std::uint32_t(crewcall::WholeNumber("--seed", v, 0xFFFFFFFFu)); });
    command.Value("--sim-version", "6|7", "the simulator version the module reports (default 7)", [&](const std::string& v) {
        options.simulatorVersion = std::uint16_t(std::stoi(crewcall::OneOf("--sim-version", v, "6, 7")));
    });
    command.Value("--class", "NAME", "the module's window class: UIPCMAIN (default) or FS98MAIN",
                  [&](const std::string& v) { options.windowClass = crewcall::OneOf("--class", v, "UIPCMAIN, FS98MAIN"); });
    command.Value("--for", "SECONDS", "end after this long (default: until SIGINT or SIGTERM)",
                  [&](const std::string& v) { options.forSeconds = crewcall::Seconds("--for", v); });
    command.Value("--flightgear", "PORT", "serve FlightGear's crewcall stream received on UDP 127.0.0.1:PORT",
                  [&](const std::string& v) {
                      const auto port = crewcall::WholeNumber("--flightgear", v, 65535);
                      if (port == 0) throw crewcall::UsageError("--flightgear: '" + v + "' is not a UDP port (1 to 65535)");
                      options.flightGearPort = std::uint16_t(port);
                  });
    command.Finally([&] {
        if (variantGiven && !options.tracePath.empty())
            throw crewcall::UsageError("--variant is for the built-in flight, not a trace");
        if (options.flightGearPort && (!options.tracePath.empty() || variantGiven))
            throw crewcall::UsageError("--flightgear serves FlightGear's stream, not a trace or the built-in flight");
    });
    return command.Parse(argc, argv, std::cout, std::cerr);
}

int Serve(const Options& options) {
    // SIGINT and SIGTERM are taken by the main loop only, never by the server's thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    crewcall::FsuipcModule module(options.simulatorVersion);
    module.SetWindowClass(options.windowClass);
    std::optional<crewcall::Trace> trace;
    std::unique_ptr<crewcall::TracePlayer> player;
    std::unique_ptr<crewcall::FlightModel> flight;
    std::unique_ptr<crewcall::FlightGearBridge> bridge;
    std::unique_ptr<crewcall::UdpReceiver> stream;
    if (options.flightGearPort) {
        bridge = std::make_unique<crewcall::FlightGearBridge>(module);
        stream = std::make_unique<crewcall::UdpReceiver>(*options.flightGearPort);
    } else if (!options.tracePath.empty()) {
        trace = crewcall::Trace::Load(options.tracePath);
        player = std::make_unique<crewcall::TracePlayer>(*trace, module);
        player->AdvanceTo(0);
    } else {
        const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
        flight = std::make_unique<crewcall::FlightModel>(module, *crewcall::FindFlightVariant(options.variant), seed);
    }

    crewcall::PosixModuleServer server(module);
    std::printf("crewcall-sim: serving %s at %s (simulator version %u)\n", options.windowClass.c_str(),
                server.SocketPath().c_str(), unsigned(options.simulatorVersion));
    if (stream) std::printf("crewcall-sim: waiting for FlightGear's stream on UDP 127.0.0.1:%u\n", unsigned(stream->Port()));
    std::fflush(stdout);

    StreamNews news;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const auto datagram = stream ? stream->Receive(int(kStepNs / 1'000'000)) : std::nullopt;
        const timespec step{0, stream ? 0 : kStepNs};
        if (sigtimedwait(&stopSignals, nullptr, &step) > 0) break;
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (options.forSeconds && elapsed.count() >= *options.forSeconds) break;
        const auto ms = std::int64_t(elapsed.count() * 1000);
        // The flight moves on under the server's lock, so every exchange sees one instant of it.
        if (player) server.WithModule([&](crewcall::FsuipcModule&) { player->AdvanceTo(ms); });
        if (flight) server.WithModule([&](crewcall::FsuipcModule&) { flight->Advance(ms); });
        if (datagram) FeedFlightGear(*datagram, ms, *bridge, server, news);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::optional<int> status = ReadOptions(argc, argv, options)) return *status;
    try {
        return Serve(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crewcall-sim: %s\n", error.what());
        return 1;
    }
}

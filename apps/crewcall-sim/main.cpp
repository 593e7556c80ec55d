// crewcall-sim: the simulator stand-in as a process of its own, serving the IPC protocol in real
// time over the POSIX host, flying the built-in flight or fed by a recorded flight-data trace.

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
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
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

const char* const kUsage =
    "usage: crewcall-sim [--trace FILE | --variant NAME] [--seed N] [--sim-version 6|7]\n"
    "                    [--class UIPCMAIN|FS98MAIN] [--for SECONDS] [--flightgear PORT]\n"
    "  --flightgear PORT serves FlightGear's crewcall stream received on UDP 127.0.0.1:PORT.\n"
    "  without --trace the built-in flight is flown in real time; it waits at the gate until a\n"
    "  companion has claimed its hot keys. Variants: default, missed-approach, no-reversers.\n";

std::uint32_t ParseSeed(const std::string& value) {
    std::size_t used = 0;
    const unsigned long long seed = std::stoull(value, &used, 10);
    if (used != value.size() || value[0] == '-' || seed > 0xFFFFFFFFull) throw std::invalid_argument("--seed takes a whole number");
    return std::uint32_t(seed);
}

std::uint16_t ParsePort(const std::string& value) {
    std::size_t used = 0;
    const unsigned long port = std::stoul(value, &used, 10);
    if (used != value.size() || value[0] == '-' || port == 0 || port > 65535)
        throw std::invalid_argument("--flightgear takes a UDP port, 1 to 65535");
    return std::uint16_t(port);
}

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

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (i + 1 >= argc) throw std::invalid_argument("option " + option + " needs a value");
        const std::string value = argv[++i];
        if (option == "--trace") {
            options.tracePath = value;
        } else if (option == "--sim-version") {
            if (value != "6" && value != "7") throw std::invalid_argument("--sim-version takes 6 or 7");
            options.simulatorVersion = std::uint16_t(std::stoi(value));
        } else if (option == "--class") {
            if (value != "UIPCMAIN" && value != "FS98MAIN")
                throw std::invalid_argument("--class takes UIPCMAIN or FS98MAIN");
            options.windowClass = value;
        } else if (option == "--for") {
            std::size_t used = 0;
            const double seconds = std::stod(value, &used);
            if (used != value.size() || seconds < 0) throw std::invalid_argument("--for takes a number of seconds");
            options.forSeconds = seconds;
        } else if (option == "--variant") {
            if (!crewcall::FindFlightVariant(value))
                throw std::invalid_argument("unknown variant '" + value + "' (variants: " + crewcall::FlightVariantNames() + ")");
            options.variant = value;
        } else if (option == "--seed") {
            options.seed = ParseSeed(value);
        } else if (option == "--flightgear") {
            options.flightGearPort = ParsePort(value);
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
    if (options.flightGearPort && !options.tracePath.empty()) throw std::invalid_argument("--flightgear and --trace exclude each other");
    return options;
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
    try {
        options = ParseOptions(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crewcall-sim: %s\n%s", error.what(), kUsage);
        return 2;
    }
    try {
        return Serve(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crewcall-sim: %s\n", error.what());
        return 1;
    }
}

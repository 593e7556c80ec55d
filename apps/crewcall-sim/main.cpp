// crewcall-sim: the simulator stand-in as a process of its own, serving the IPC protocol in real
// time over the POSIX host, optionally fed by a recorded flight-data trace.

#include "platform/posix/PosixModuleServer.h"
#include "sim/FsuipcModule.h"
#include "sim/Trace.h"

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

constexpr long kStepNs = 10'000'000;  // how often the trace moves on

struct Options {
    std::string tracePath;
    std::uint16_t simulatorVersion = 7;
    std::string windowClass = "UIPCMAIN";
    std::optional<double> forSeconds;
};

const char* const kUsage =
    "usage: crewcall-sim [--trace FILE] [--sim-version 6|7] [--class UIPCMAIN|FS98MAIN] [--for SECONDS]\n";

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
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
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
    if (!options.tracePath.empty()) {
        trace = crewcall::Trace::Load(options.tracePath);
        player = std::make_unique<crewcall::TracePlayer>(*trace, module);
        player->AdvanceTo(0);
    }

    crewcall::PosixModuleServer server(module);
    std::printf("crewcall-sim: serving %s at %s (simulator version %u)\n", options.windowClass.c_str(),
                server.SocketPath().c_str(), unsigned(options.simulatorVersion));
    std::fflush(stdout);

    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const timespec step{0, kStepNs};
        if (sigtimedwait(&stopSignals, nullptr, &step) > 0) break;
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (options.forSeconds && elapsed.count() >= *options.forSeconds) break;
        if (player) {
            const auto ms = std::int64_t(elapsed.count() * 1000);
            server.WithModule([&](crewcall::FsuipcModule&) { player->AdvanceTo(ms); });
        }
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

#pragma once
#include "cli/CommandLine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace crewcall::sim {

// What crewcall-sim is asked to do.
struct Options {
    std::string tracePath;
    std::uint16_t simulatorVersion = 7;
    std::string windowClass = "UIPCMAIN";
    std::optional<double> forSeconds;
    std::string variant = "default";
    bool variantGiven = false;
    std::optional<std::uint32_t> seed;
    // FlightGear's stream on this UDP port moves the values instead of a flight of our own.
    std::optional<std::uint16_t> flightGearPort;
};

// The options every edition of the stand-in reads; an edition adds its own through more.
// Empty when the program goes on; otherwise the exit status, the answer already written.
std::optional<int> ReadOptions(int argc, char** argv, Options& options,
                               const std::function<void(CommandLine&, Options&)>& more = {});

// The program's main: reads the options and serves with them. A bad option gives exit status 2
// with the usage, a failure of serve (a trace that cannot be loaded) status 1, both on stderr.
int RunWithOptions(int argc, char** argv, const std::function<int(const Options&)>& serve,
                   const std::function<void(CommandLine&, Options&)>& more = {});

}  // namespace crewcall::sim

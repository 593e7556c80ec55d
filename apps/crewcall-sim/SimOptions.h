#pragma once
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
    std::optional<std::uint32_t> seed;
};

extern const char* const kUsage;

// The options of the command line; throws std::invalid_argument for a bad one. --help prints the
// usage and ends the program.
Options ParseOptions(int argc, char** argv);

// The program's main: parses the options and serves with them. A bad option gives exit status 2
// with the usage, a failure of serve (a trace that cannot be loaded) status 1, both on stderr.
int RunWithOptions(int argc, char** argv, const std::function<int(const Options&)>& serve);

}  // namespace crewcall::sim

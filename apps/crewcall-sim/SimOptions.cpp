#include "SimOptions.h"

#include "sim/FlightVariants.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace crewcall::sim {

const char* const kUsage =
    "usage: crewcall-sim [--trace FILE | --variant NAME] [--seed N] [--sim-version 6|7]\n"
    "                    [--class UIPCMAIN|FS98MAIN] [--for SECONDS]\n"
    "  without --trace the built-in flight is flown in real time; it waits at the gate until a\n"
    "  companion has claimed its hot keys. Variants: default, missed-approach, no-reversers.\n";

namespace {

std::uint32_t ParseSeed(const std::string& value) {
    std::size_t used = 0;
    const unsigned long long seed = std::stoull(value, &used, 10);
    if (used != value.size() || value[0] == '-' || seed > 0xFFFFFFFFull) throw std::invalid_argument("--seed takes a whole number");
    return std::uint32_t(seed);
}

}  // namespace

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
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
    return options;
}

int RunWithOptions(int argc, char** argv, const std::function<int(const Options&)>& serve) {
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crewcall-sim: %s\n%s", error.what(), kUsage);
        return 2;
    }
    try {
        return serve(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crewcall-sim: %s\n", error.what());
        return 1;
    }
}

}  // namespace crewcall::sim

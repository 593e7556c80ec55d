// crewcall-replay: runs the whole companion headless in virtual time against the simulator
// stand-in and prints what was heard, one event a line.
#include "platform/virtual/ReplayRun.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kUsage =
    "usage: crewcall-replay --trace FILE [--sounds DIR] [--seed N] [--until MS]\n"
    "  --trace FILE   the recorded flight to replay (CSV)\n"
    "  --sounds DIR   the sound set (default: the working folder)\n"
    "  --seed N       seed of the random generator (default: the clock)\n"
    "  --until MS     stop at this virtual time (default: 5 s after the trace ends)\n";

std::int64_t ParseNumber(std::string_view option, const std::string& text) {
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used, 10);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < 0) throw std::invalid_argument(std::string(option) + ": '" + text + "' is not a whole number");
    return value;
}

crewcall::ReplayOptions ParseOptions(int argc, char** argv) {
    crewcall::ReplayOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << kUsage;
            std::exit(0);
        }
        if (i + 1 >= argc) throw std::invalid_argument(std::string(option) + ": missing value");
        const std::string value = argv[++i];
        if (option == "--trace") options.traceFile = value;
        else if (option == "--sounds") options.soundFolder = value;
        else if (option == "--seed") options.seed = static_cast<std::uint32_t>(ParseNumber(option, value));
        else if (option == "--until") options.untilMs = ParseNumber(option, value);
        else throw std::invalid_argument("unknown option " + std::string(option));
    }
    if (options.traceFile.empty()) throw std::invalid_argument("--trace FILE is required");
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    crewcall::ReplayOptions options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "crewcall-replay: " << error.what() << '\n' << kUsage;
        return 2;
    }
    try {
        crewcall::RunReplay(options, std::cout);
    } catch (const std::exception& error) {
        std::cerr << "crewcall-replay: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

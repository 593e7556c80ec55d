/*
 * Turns the command line into an Options value and runs the given serving function with it.
 * RunWithOptions calls ReadOptions first and returns its status if there is one, so serve starts
 * only with options that passed the checks. Handlers fill Options while Parse runs, and an
 * edition's own options, added through more, write into the same object.
 */
#include "SimOptions.h"

#include "sim/builtin/FlightVariants.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

namespace crewcall::sim {

std::optional<int> ReadOptions(int argc, char** argv, Options& options,
                               const std::function<void(CommandLine&, Options&)>& more) {
    CommandLine command("crewcall-sim",
                        "crewcall-sim [--trace FILE | --variant NAME] [--seed N] [--sim-version 6|7]\n"
                        "                    [--class UIPCMAIN|FS98MAIN] [--for SECONDS]",
                        "Serves the simulator's link in real time. Without --trace the built-in flight is flown; it\n"
                        "waits at the gate until a companion has claimed its hot keys.");
    command.Value("--trace", "FILE", "the recorded flight to serve (CSV)",
                  [&](const std::string& v) { options.tracePath = FileToRead("--trace", v); });
    command.Value("--variant", "NAME", "the built-in flight's variant: " + FlightVariantNames(), [&](const std::string& v) {
        options.variant = OneOf("--variant", v, FlightVariantNames());
        // variant starts as "default", so its value alone cannot show whether the user chose it;
        // the checks below need this flag.
        options.variantGiven = true;
    });
    command.Value("--seed", "N", "the built-in flight's seed (random by default)",
                  [&](const std::string& v) { options.seed = std::uint32_t(WholeNumber("--seed", v, 0xFFFFFFFFu)); });
    // OneOf lets only 6 or 7 through, so std::stoi always gets a number and the cast always fits.
    command.Value("--sim-version", "6|7", "the simulator version the module reports (default 7)", [&](const std::string& v) {
        options.simulatorVersion = std::uint16_t(std::stoi(OneOf("--sim-version", v, "6, 7")));
    });
    command.Value("--class", "NAME", "the module's window class: UIPCMAIN (default) or FS98MAIN",
                  [&](const std::string& v) { options.windowClass = OneOf("--class", v, "UIPCMAIN, FS98MAIN"); });
    command.Value("--for", "SECONDS", "end after this long (default: until stopped)",
                  [&](const std::string& v) { options.forSeconds = Seconds("--for", v); });
    // more is empty by default, and calling an empty std::function throws, hence the test. It must
    // run before Parse, which has to know the added options.
    if (more) more(command, options);
    command.Finally([&] {
        if (options.variantGiven && !options.tracePath.empty())
            throw UsageError("--variant is for the built-in flight, not a trace");
        // flightGearPort is not set by any option above, so this check matters only when more adds
        // one that sets it.
        if (options.flightGearPort && (!options.tracePath.empty() || options.variantGiven))
            throw UsageError("--flightgear serves FlightGear's stream, not a trace or the built-in flight");
    });
    return command.Parse(argc, argv, std::cout, std::cerr);
}

int RunWithOptions(int argc, char** argv, const std::function<int(const Options&)>& serve,
                   const std::function<void(CommandLine&, Options&)>& more) {
    Options options;
    if (const std::optional<int> status = ReadOptions(argc, argv, options, more)) return *status;
    try {
        // serve gets a reference to the local options, valid only until it returns.
        return serve(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crewcall-sim: %s\n", error.what());
        return 1;
    }
}

}  // namespace crewcall::sim

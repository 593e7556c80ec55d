// crewcall-replay: runs the whole companion headless in virtual time against the simulator
// stand-in, fed by the built-in flight or a recorded trace, prints what was heard, one event a
// line, and can mix it into one WAV file. It also checks a sound set for missing names.
#include "platform/virtual/BuiltInFlight.h"
#include "platform/virtual/ReplayRun.h"
#include "platform/virtual/SoundCheck.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

// The voice pack's phrase table of the source tree, unless the build names another.
#ifndef CREWCALL_PHRASE_TABLE
#define CREWCALL_PHRASE_TABLE "data/voicepack/phrases.tsv"
#endif

namespace {

constexpr std::string_view kUsage =
    "usage: crewcall-replay [--trace FILE | --variant NAME] [--sounds DIR] [--settings FILE] [--seed N]\n"
    "                       [--until MS] [--render FILE.wav]\n"
    "       crewcall-replay --check-sounds [--sounds DIR] [--names FILE]\n"
    "  --trace FILE   the recorded flight to replay (CSV); without it the built-in flight is flown\n"
    "  --flightgear-recording FILE  a recorded FlightGear stream, replayed through the bridge\n"
    "  --variant NAME the built-in flight's variant: default, missed-approach, no-reversers\n"
    "  --sounds DIR   the sound set (default: the working folder)\n"
    "  --settings FILE  the settings file to start from; the run closes into a copy, never into FILE\n"
    "  --seed N       seed of the random generator and of the built-in flight (default: the clock)\n"
    "  --until MS     stop at this virtual time (default: 5 s after the flight is over)\n"
    "  --render FILE.wav  mix the three channels into one WAV file, long pauses cut to two seconds\n"
    "  --check-sounds list the sound names missing from the sound set; exit status 1 if any is\n"
    "  --names FILE   the phrase table naming the sounds to check (default: the voice pack's)\n";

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

struct CommandLine {
    crewcall::ReplayOptions replay;
    bool checkSounds = false;
    std::string phraseTable = CREWCALL_PHRASE_TABLE;
};

CommandLine ParseOptions(int argc, char** argv) {
    CommandLine line;
    crewcall::ReplayOptions& options = line.replay;
    bool variantGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << kUsage;
            std::exit(0);
        }
        if (option == "--check-sounds") {
            line.checkSounds = true;
            continue;
        }
        if (i + 1 >= argc) throw std::invalid_argument(std::string(option) + ": missing value");
        const std::string value = argv[++i];
        if (option == "--trace") options.traceFile = value;
        else if (option == "--flightgear-recording") options.flightGearRecording = value;
        else if (option == "--sounds") options.soundFolder = value;
        else if (option == "--settings") options.settingsFile = value;
        else if (option == "--seed") options.seed = static_cast<std::uint32_t>(ParseNumber(option, value));
        else if (option == "--until") options.untilMs = ParseNumber(option, value);
        else if (option == "--variant") {
            options.variant = value;
            variantGiven = true;
        }
        else if (option == "--render") options.renderFile = value;
        else if (option == "--names") line.phraseTable = value;
        else throw std::invalid_argument("unknown option " + std::string(option));
    }
    if (variantGiven && !options.traceFile.empty()) throw std::invalid_argument("--variant is for the built-in flight, not a trace");
    if (variantGiven) crewcall::FlightVariantNamed(options.variant);
    return line;
}

// Prints every sound name the sound set lacks; true when none is missing.
bool CheckSounds(const CommandLine& line) {
    const auto missing = crewcall::MissingSounds(line.replay.soundFolder,
                                                 crewcall::SoundNamesFromPhraseTable(line.phraseTable));
    for (const std::string& name : missing) std::cout << name << '\n';
    std::cerr << "crewcall-replay: " << missing.size() << " sound(s) missing from " << line.replay.soundFolder << '\n';
    return missing.empty();
}

std::string MinutesAndSeconds(std::int64_t ms) {
    const std::int64_t seconds = ms / 1000;
    const std::string ss = std::to_string(seconds % 60);
    return std::to_string(seconds / 60) + ":" + (ss.size() < 2 ? "0" + ss : ss);
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    try {
        line = ParseOptions(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "crewcall-replay: " << error.what() << '\n' << kUsage;
        return 2;
    }
    try {
        if (line.checkSounds) return CheckSounds(line) ? 0 : 1;
        const crewcall::ReplayResult result = crewcall::RunReplay(line.replay, std::cout);
        if (result.renderedMs)
            std::cerr << "crewcall-replay: " << MinutesAndSeconds(result.endMs) << " of flight rendered as "
                      << MinutesAndSeconds(*result.renderedMs) << " in " << line.replay.renderFile << '\n';
    } catch (const std::exception& error) {
        std::cerr << "crewcall-replay: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

// The whole built-in flight, gate to gate, replayed in virtual time with every option on over the
// generated voice pack. Reports how many seconds of flight pass per second of wall time; the
// target is at least 5000.
//
// Run from the source tree: the sounds are taken from build/voicepack (or the folder named by
// CREWCALL_SOUNDS), the settings from data/settings/demo.INI.

#include "platform/common/SoundCheck.h"
#include "replay/ReplayRun.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

using namespace crewcall;

constexpr const char* kSettings = "data/settings/demo.INI";
constexpr const char* kPhraseTable = "data/voicepack/phrases.tsv";

std::string SoundFolder() {
    const char* folder = std::getenv("CREWCALL_SOUNDS");
    return folder ? folder : "build/voicepack";
}

void BM_WholeDefaultFlight(benchmark::State& state) {
    const std::string sounds = SoundFolder();
    try {
        if (!MissingSounds(sounds, SoundNamesFromPhraseTable(kPhraseTable)).empty()) {
            state.SkipWithError(("the voice pack in " + sounds + " is incomplete; run make build first").c_str());
            return;
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    ReplayOptions options{"", sounds, 1u, std::nullopt, kSettings};
    double flightSeconds = 0;
    for (auto _ : state) {
        std::ostream transcript(nullptr);  // the transcript goes nowhere
        flightSeconds += double(RunReplay(options, transcript).endMs) / 1000.0;
    }
    state.counters["flight_s_per_wall_s"] = benchmark::Counter(flightSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeDefaultFlight)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();

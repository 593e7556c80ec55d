#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace crewcall {

struct ReplayOptions {
    std::string traceFile;            // the recorded flight to replay
    std::string soundFolder = ".";    // the sound set (the working folder of a real run)
    std::optional<std::uint32_t> seed;
    std::optional<std::int64_t> untilMs;  // stop here instead of shortly after the trace ends
};

// Runs the whole system headless in virtual time: the window is created, "Enable Timer" is pressed
// at 0, the timer ticks every 100 ms against the simulator stand-in fed by the trace, and the
// window is closed at the end. Writes the transcript to out. A trace that cannot be read is refused
// with std::runtime_error before anything runs.
void RunReplay(const ReplayOptions& options, std::ostream& out);

}  // namespace crewcall

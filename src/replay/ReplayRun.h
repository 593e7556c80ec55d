#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace crewcall {

struct ReplayOptions {
    std::string traceFile;          // the recorded flight to replay
    std::string soundFolder = ".";  // the sound set (the working folder of a real run)
    std::optional<std::uint32_t> seed;
    std::optional<std::int64_t> untilMs;  // stop here instead of shortly after the trace ends
    // The settings file to start from. The run works on a private copy, so its close never writes
    // into this file; without one the run starts as a first start.
    std::string settingsFile{};
    // Without a trace the built-in flight is flown, in this variant (see FlightVariants).
    std::string variant = "default";
    // When not empty, the sound of the run is mixed into this WAV file at the end.
    std::string renderFile{};
    // Asked before each tick: when true the run ends there as at its end (the window closed, the
    // private settings removed), and no sound is rendered.
    std::function<bool()> stopRequested{};
    // Instead of a trace or the built-in flight: a recorded FlightGear stream, through the bridge.
    std::string flightGearRecording{};
    // When its first sample arrives; before it there is no simulator.
    std::int64_t flightGearStartMs = 0;
};

// What a run came to.
struct ReplayResult {
    std::int64_t endMs = 0;                  // virtual time at which the window was closed
    std::optional<std::int64_t> renderedMs;  // length of the rendered sound, when one was written
    bool stopped = false;                    // ended early by stopRequested
    std::vector<std::string> skippedSounds;  // why each sound file left silent in the rendering was
};

// Runs the whole system headless in virtual time: the window is created, "Enable Timer" is pressed
// at 0, the timer ticks every 100 ms against the simulator stand-in fed by the trace or by the
// built-in flight, and the window is closed a little after the flight is over (after the trace's
// last row, or once the built-in flight's pilot has ended the flight at the gate). Writes the
// transcript to out. A trace or a settings file that cannot be read is refused with
// std::runtime_error, an unknown variant with std::invalid_argument, before anything runs.
ReplayResult RunReplay(const ReplayOptions& options, std::ostream& out);

}  // namespace crewcall

#pragma once
#include <cstdint>
#include <optional>

namespace crewcall {

// What feeds the simulator stand-in during a headless run: a recorded trace or the built-in
// flight. The run advances it at every tick and ends a little after it is over.
class FlightSource {
public:
    virtual ~FlightSource() = default;
    // Brings the flight to ms, virtual milliseconds since the run began.
    virtual void AdvanceTo(std::int64_t ms) = 0;
    // When the flight is over, once that is known.
    virtual std::optional<std::int64_t> EndMs() const = 0;
    // Whether the simulator's module answers at ms (after AdvanceTo(ms)); a stream that is not
    // live is no simulator.
    virtual bool Answering(std::int64_t) { return true; }
};

}  // namespace crewcall

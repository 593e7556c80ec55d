#pragma once
#include "sim/FlightSource.h"
#include "sim/trace/Trace.h"

#include <string>

namespace crewcall {

class FsuipcModule;

// A recorded flight-data trace played into the stand-in; over at its last row.
class TraceFlight final : public FlightSource {
public:
    // Loads the trace; a malformed one is refused with std::runtime_error.
    TraceFlight(const std::string& path, FsuipcModule& module);

    void AdvanceTo(std::int64_t ms) override { player_.AdvanceTo(ms); }
    std::optional<std::int64_t> EndMs() const override { return trace_.EndMs(); }

private:
    Trace trace_;
    TracePlayer player_;
};

}  // namespace crewcall

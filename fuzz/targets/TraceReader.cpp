// Recorded flights: any bytes either read as a trace within its limits or are refused with a short,
// printable message naming the line.
#include "FuzzTargets.h"
#include "sim/FsuipcModule.h"
#include "sim/trace/Trace.h"

#include <sstream>

namespace crewcall::fuzz {

void TraceReader(std::span<const std::uint8_t> input) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(input.data()), input.size()));
    try {
        const Trace trace = Trace::Parse(in, "t");
        Require(trace.EndMs() >= 0 && trace.EndMs() <= Trace::kLongestMs, "the trace ends within its time limit");
        // Nothing is kept for a cell that changes nothing: at most one change per two bytes read.
        Require(trace.Changes().size() <= input.size() / 2 + 1, "only changes are kept");
        FsuipcModule module;
        TracePlayer player(trace, module);
        player.AdvanceTo(trace.EndMs());
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        Require(message.rfind("t:", 0) == 0, "a refusal names the line");
        Require(message.size() <= 120, "a refusal quotes a few dozen characters at most");
        Require(Printable(message), "a refusal is printable");
    }
}

}  // namespace crewcall::fuzz

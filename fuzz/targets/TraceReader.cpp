// Recorded flights: any bytes either read as a trace within its limits or are refused with a short,
// printable message naming the line.
#include "FuzzTargets.h"
#include "sim/FsuipcModule.h"
#include "sim/trace/Trace.h"

#include <sstream>

namespace crewcall::fuzz {

namespace {

bool Printable(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
    return true;
}

}  // namespace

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

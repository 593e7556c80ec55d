/*
 * Limits repeated fault lines with one record per kind, holding when its last line was given out
 * and how many were held back since.
 */
#include "common/FaultLines.h"

namespace crewcall {

std::optional<std::string> FaultLines::Take(const std::string& kind, const std::string& line, std::int64_t nowMs) {
    const auto [found, first] = kinds_.try_emplace(kind);
    Kind& state = found->second;
    // Held faults leave lastMs alone, so a steady flood still yields a line each interval: after
    // one at 0, those at 400 and 900 are counted and the one at 1000 reports 2 more.
    if (!first && nowMs - state.lastMs < kIntervalMs) {
        ++state.held;
        return std::nullopt;
    }
    std::string said = line;
    if (state.held > 0) said += " (" + std::to_string(state.held) + " more like it not shown)";
    state = {nowMs, 0};
    return said;
}

std::uint64_t FaultLines::Held() const {
    std::uint64_t held = 0;
    for (const auto& [kind, state] : kinds_) held += state.held;
    return held;
}

}  // namespace crewcall

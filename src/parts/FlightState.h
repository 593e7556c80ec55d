#pragma once
#include <cstdint>
#include <functional>

namespace crewcall {

// The per-flight state that more than one part reads or writes. Everything starts at zero or
// false when the window is created.
struct FlightState {
    std::int32_t Phase = 0;
    std::int32_t PhaseTicks = 0;
    std::int32_t PhaseWait = 0;
    std::int32_t DelayTicks = 0;
    bool MusicOn = false;
    double GroundOffsetFt = 0;
    std::uint32_t LastHeightCall = 0;
    double RadioHeight = 0;
    bool OuterMarkerPassed = false;
    bool Airborne = false;
    std::int32_t FlapsSetting = 0;
    std::int32_t FlapDetents[41] = {};

    // Moves the cabin programme to another phase; observers (the transcript) hear of each change.
    void SetPhase(std::int32_t phase) {
        if (phase == Phase) return;
        Phase = phase;
        if (OnPhaseChanged) OnPhaseChanged(phase);
    }
    std::function<void(std::int32_t)> OnPhaseChanged;
};

}  // namespace crewcall

/*
 * Folds the companion's writes into a value and a move count for each control, then prints them as
 * one line; writes to other offsets are skipped.
 */
#include "sim/flightgear/BridgeControls.h"

#include "link/ControlOffsets.h"

#include <algorithm>
#include <cstdio>

namespace crewcall {

void BridgeControls::Follow(const std::vector<FsuipcModule::ControlWrite>& writes) {
    for (const FsuipcModule::ControlWrite& write : writes) {
        if (write.offset == kGearControlOffset) {
            // The count goes up even when the value repeats, so a repeated command still shows as
            // a new move.
            gear_ = {write.value >= kGearControlDown / 2 ? 1.0 : 0.0, gear_.times + 1};
        } else if (write.offset == kFlapsControlOffset) {
            // Clamped first: a negative write gives 0, one past full gives 1.
            const double lever = double(std::clamp<std::int64_t>(write.value, 0, kFlapsControlFull)) / kFlapsControlFull;
            flaps_ = {lever, flaps_.times + 1};
        } else if (write.offset == kLightsOffset) {
            landingLights_ = {(write.value & kLandingLightsBit) != 0 ? 1.0 : 0.0, landingLights_.times + 1};
        }
    }
}

std::string BridgeControls::InputFields() const {
    char fields[96];
    std::snprintf(fields, sizeof fields, "%d,%u,%.3f,%u,%d,%u", int(gear_.value), gear_.times, flaps_.value, flaps_.times,
                  int(landingLights_.value), landingLights_.times);
    return fields;
}

}  // namespace crewcall

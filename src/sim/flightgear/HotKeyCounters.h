#pragma once
#include "link/HotKeys.h"

#include <array>
#include <cstdint>
#include <optional>

namespace crewcall {

class FsuipcModule;

// The FlightGear add-on counts the presses of each hot key; a sample carries the counts. A count
// that moved since the last sample is a press of that key in the module (however many presses
// fell between two samples: the companion sees one per sample anyway). The first sample only sets
// where the counts stand, so that keys pressed before the bridge started are not replayed.
class HotKeyCounters {
public:
    void Update(const std::array<double, kHotKeys.size()>& counts, FsuipcModule& module);

private:
    std::optional<std::array<double, kHotKeys.size()>> last_;
};

}  // namespace crewcall

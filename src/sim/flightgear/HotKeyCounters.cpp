/*
 * Presses a hot key in the module when its count differs from the stored sample, which each update
 * then replaces.
 */
#include "sim/flightgear/HotKeyCounters.h"

#include "sim/FsuipcModule.h"

namespace crewcall {

void HotKeyCounters::Update(const std::array<double, kHotKeys.size()>& counts, FsuipcModule& module) {
    if (last_) {
        for (std::size_t key = 0; key < counts.size(); ++key)
            if (counts[key] != (*last_)[key]) module.PressKey(kHotKeys[key].code, kHotKeys[key].shift);
    }
    last_ = counts;
}

}  // namespace crewcall

/*
 * Compares the module's present state with what the previous call saw and returns a line for each
 * reportable difference. The memory of the last look lives in the watch, so one watch should
 * follow one module.
 */
#include "sim/ModuleWatch.h"

#include "sim/FsuipcModule.h"

namespace crewcall {

std::vector<std::string> ModuleWatch::Changes(const FsuipcModule& module) {
    std::vector<std::string> changes;
    if (!connected_ && module.LibraryVersion() != 0) {
        connected_ = true;
        changes.push_back("connected");
    }
    const std::uint32_t claimed = module.ClaimedHotKeySlots();
    if (claimed > claimedKeys_) changes.push_back("keys " + std::to_string(claimed));
    // Stored even when it falls, so keys freed and claimed again are reported again.
    claimedKeys_ = claimed;
    const std::uint64_t hundreds = module.ServedCount() / 100;
    // A jump from 90 to 310 exchanges gives the single line "exchanges 300".
    if (hundreds > exchangeHundreds_) changes.push_back("exchanges " + std::to_string(hundreds * 100));
    exchangeHundreds_ = hundreds;
    if (module.LastPushbackCommand() != pushback_) {
        pushback_ = module.LastPushbackCommand();
        if (pushback_) changes.push_back("pushback " + std::to_string(*pushback_));
    }
    return changes;
}

}  // namespace crewcall

/*
 * Builds a two-line message; without a process number the bracketed part drops out and the first
 * line ends at "simulator".
 */
#include "platform/common/OneCompanion.h"

namespace crewcall {

std::string CompanionAlreadyRunningText(std::optional<long> otherProcess) {
    const std::string which = otherProcess ? " (process " + std::to_string(*otherProcess) + ")" : std::string();
    return "crewcall is already running for this simulator" + which +
           ".\nUse the crewcall window that is open, or close it before starting crewcall again.";
}

}  // namespace crewcall

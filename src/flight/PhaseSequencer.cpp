#include "flight/PhaseSequencer.h"

namespace crewcall {

void PhaseSequencer::Step(std::int32_t cruiseThreshold, std::int32_t serviceThreshold) {
    static_cast<void>(context_);
    static_cast<void>(cruiseThreshold);
    static_cast<void>(serviceThreshold);
}

}  // namespace crewcall

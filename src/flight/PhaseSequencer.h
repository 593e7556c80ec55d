#pragma once
#include "flight/PartContext.h"

namespace crewcall {

// The cabin programme: one step of the current phase per tick while the cabin channel is free.
class PhaseSequencer {
public:
    explicit PhaseSequencer(PartContext& context) : context_(context) {}
    void Step(std::int32_t cruiseThreshold, std::int32_t serviceThreshold);

private:
    PartContext& context_;
};

}  // namespace crewcall

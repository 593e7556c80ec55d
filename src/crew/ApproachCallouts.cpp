#include "crew/ApproachCallouts.h"

namespace crewcall {

void ApproachCallouts::CallApproach() { static_cast<void>(context_); }

bool ApproachCallouts::CallDeviation() { return true; }

}  // namespace crewcall

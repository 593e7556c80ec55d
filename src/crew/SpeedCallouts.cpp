#include "crew/SpeedCallouts.h"

namespace crewcall {

void SpeedCallouts::CallSpeeds() { static_cast<void>(context_); }

}  // namespace crewcall
